// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Enums.h"

namespace ludo {
namespace {

// One row of the table below. The members are a view and not a copy, so the list they come from
// has to outlive the row.
struct EnumCase {
  std::string_view enumeration;
  std::span<const engine::json::EnumMember> members;
  // "NAME value, NAME value, ..." in ascending value order.
  std::string_view expected;
};

// Turns an enum type into a plain span, so that rows for different enums fit into one array. The
// constraint rejects, at compile time, an enum without registered names.
template <engine::json::NamedEnum E>
std::span<const engine::json::EnumMember> MembersOf() {
  return engine::json::InfoOf<E>().Members();
}

// Writes the members in the order given, without sorting: ACTIVE with 0 and INACTIVE with 1 become
// "ACTIVE 0, INACTIVE 1". No members give an empty text.
std::string Describe(std::span<const engine::json::EnumMember> members) {
  std::string text;
  for (const engine::json::EnumMember& member : members) {
    // The separator goes before each member except the first, so none is left over at the end.
    if (!text.empty()) {
      text += ", ";
    }
    text += std::string(member.name) + " " + std::to_string(member.value);
  }
  return text;
}

// Names and values are the stored and sent form: a renamed or renumbered member breaks old data.
TEST(EnumsTest, MembersHaveTheirWireNamesAndValues) {
  // Upper and lower case count, as in "red" or "Guest", and values need not start at 0 or be
  // contiguous: PlayersCount begins at 2, and GlobalEventCode goes from 200 to 2001. A new member
  // has to be added to its row as well.
  const EnumCase cases[] = {
      {"GameType", MembersOf<GameType>(), "ONLINE 0, COMPUTER 1, LOCAL 2, PRIVATE 3"},
      {"GameMode", MembersOf<GameMode>(),
       "CLASSIC 0, QUICK 1, TWOGOTI 2, TURBO 3, CLASSICFIXTIME 4, DICE_TURBO 5, TOURNAMENT 6"},
      {"PinColor", MembersOf<PinColor>(), "red 0, green 1, yellow 2, blue 3"},
      {"PlayersCount", MembersOf<PlayersCount>(), "TWO 2, THREE 3, FOUR 4"},
      {"GameWinType", MembersOf<GameWinType>(), "TWO_PLAYER 0, FOUR_PLAYER 1, PRIVATE 2"},
      {"UserType", MembersOf<UserType>(), "Guest 0, Registered 1"},
      {"EnableStatus", MembersOf<EnableStatus>(), "DISABLE 0, ENABLE 1"},
      {"AIMode", MembersOf<AIMode>(), "EASY 0, MEDIUM 1, HARD 2"},
      {"CellType", MembersOf<CellType>(), "None 0, Door 1, Star 2, Arrow 3, WinBox 4"},
      {"PlayerState", MembersOf<PlayerState>(), "ACTIVE 0, INACTIVE 1, WIN 2"},
      {"Arrow", MembersOf<Arrow>(), "None 0, Up 1, Down 2, Left 3, Right 4"},
      {"MessageType", MembersOf<MessageType>(), "Flash 0, Wait 1"},
      {"NumberChoice", MembersOf<NumberChoice>(), "ALL 0, EVEN 1, ODD 2"},
      {"GlobalEventCode", MembersOf<GlobalEventCode>(), "PLAYER_SCREEN 200, PLAYER_SCREEN_UPDATE 2001"},
      {"WD_TYPE", MembersOf<WD_TYPE>(), "PAYTM 0, UPI 1, BANK 2"},
      {"LEADERBOARD_PERIOD", MembersOf<LEADERBOARD_PERIOD>(),
       "CurrentMonth 0, LastMonth 1, All 2, Month 3, Daily 4"},
      {"REGISTER_TYPE", MembersOf<REGISTER_TYPE>(), "GOOGLE 0, FACEBOOK 1"},
      {"REQUEST_TYPE", MembersOf<REQUEST_TYPE>(), "GET_OTP 0, VERIFY_MOBILE 1, RETRIEVE_OTP 2"},
      {"H_TYPE", MembersOf<H_TYPE>(), "NONE 0, LOBBY 1, SHOP 2, WITHDRAW 3"},
      {"AccountApprovalStatus", MembersOf<AccountApprovalStatus>(),
       "NONE 0, PENDING 1, REJECTED 2, APPROVED 3"},
      {"OtpType", MembersOf<OtpType>(), "Reg 0, Login 1"},
  };
  for (const EnumCase& c : cases) {
    // Comparing the whole text catches a member that is added, missing, renamed, renumbered or out
    // of order. The check is not fatal, so one run reports every enum that differs.
    EXPECT_EQ(Describe(c.members), c.expected) << c.enumeration;
  }
}

}  // namespace
}  // namespace ludo
