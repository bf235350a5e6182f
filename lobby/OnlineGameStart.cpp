// SPDX-License-Identifier: MIT
#include "lobby/OnlineGameStart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/json/Codec.h"
#include "engine/json/Enum.h"
#include "engine/scene/App.h"

namespace ludo {

namespace {

// The fallback keeps a key well formed for a value without a name: a mode of 99 would give
// "ONLINE_99_2".
template <class E>
std::string NameOf(E value) {
  if (const auto name = engine::json::EnumName(value)) {
    return std::string(*name);
  }
  return std::to_string(static_cast<int>(value));
}

std::string TypeAndMode(const TableInfoModel& table) {
  return NameOf(table.gameType) + "_" + NameOf(table.gameMode);
}

}  // namespace

std::string GeneralNumber(double value) {
  // The shortest digits first, in the exponent form, to learn the exponent; to_chars never reads the
  // locale.
  std::array<char, 64> buffer{};
  // Without a precision, to_chars writes the fewest digits that read back as the same double, at
  // most 24 characters here, so 64 are ample.
  const auto shortest =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  // to_chars writes no terminator; the length comes from the returned pointer.
  const std::string_view scientific(buffer.data(), static_cast<std::size_t>(shortest.ptr - buffer.data()));
  const std::size_t e = scientific.find('e');
  if (e == std::string_view::npos) {
    return std::string(scientific);  // inf, nan
  }
  // atoi needs a terminated string, hence the copy. It takes the sign too: "+15" gives 15, "-05"
  // gives -5.
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  if (value == 0 || (exponent >= -4 && exponent < 15)) {
    // Overwrites the buffer that `scientific` views, so that view must not be read after this
    // call.
    const auto fixed =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), fixed.ptr);
  }
  // "1.5e+15" as "1.5E+15", the exponent at least two digits as the general form writes it.
  std::string mantissa(scientific.substr(0, e));
  const int magnitude = std::abs(exponent);
  // Pads one digit only: 5 becomes "05", while 15 and 100 stay as they are.
  return mantissa + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

std::string StakeListKey(const TableInfoModel& table) {
  return TypeAndMode(table) + "_" + std::to_string(table.MaxPlayer);
}

std::string OnlineLobbyName(const TableInfoModel& table) {
  return StakeListKey(table) + "_" + GeneralNumber(table.BetAmount);
}

// MaxPlayer is left out, so tables for two and for four at the same stake share this name and
// differ only in the lobby name.
std::string OnlineRoomName(const TableInfoModel& table) {
  return TypeAndMode(table) + "_" + GeneralNumber(table.BetAmount);
}

std::vector<OnlineGameBetResModel> SortedBets(std::vector<OnlineGameBetResModel> bets) {
  std::stable_sort(
      bets.begin(), bets.end(),
      [](const OnlineGameBetResModel& a, const OnlineGameBetResModel& b) { return a.BetAmt < b.BetAmt; });
  return bets;
}

bool CoinsCover(double BetAmt) {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // With no profile only a stake of 0 or less passes.
  return BetAmt <= (profile ? profile->Coins : 0);
}

void StartOnlineGame(TableInfoModel& table, double BetAmt) {
  dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
  // Set before the names, which both end in it: a stake of 10 for two in CLASSICFIXTIME gives
  // "ONLINE_CLASSICFIXTIME_2_10" and "ONLINE_CLASSICFIXTIME_10".
  table.BetAmount = BetAmt;
  table.LobbyName = OnlineLobbyName(table);
  table.RoomName = OnlineRoomName(table);
  table.IsSearchingEnable = true;
  // Written once every field is set and before the load, so that the stored table is complete when
  // the game screen starts.
  PreferenceManager::SetTableInfo(engine::json::Write(table));
  engine::App::Current().LoadScreen(Constant::SCENE_GAME);
}

}  // namespace ludo
