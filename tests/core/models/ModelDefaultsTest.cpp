// SPDX-License-Identifier: MIT
// Constructor defaults as the codec sees them: in a record written as made, and in members that a read
// text lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/models/AccountModels.h"
#include "core/models/InfoModels.h"
#include "core/models/KycModels.h"
#include "core/models/LeaderboardModels.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/RpcModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "core/models/VersionModels.h"
#include "core/models/WalletModels.h"
#include "engine/json/Codec.h"

namespace ludo {
namespace {

// Checks which values a record holds for members that nobody set, looking at the JSON it writes
// and not at its C++ members. One test writes records straight from their constructors; the other
// reads a partial text into a record and writes it out again, so that given and defaulted members
// appear side by side. Both pass the resulting JSON to one table check, which finds each member by
// a JSON pointer.
template <typename T>
Json Written(const T& record) {
  return Json::parse(engine::json::Write(record));
}

// The text read into a `T` and written again; null when the read fails.
template <typename T>
Json ReadBack(std::string_view text) {
  const std::optional<T> record = engine::json::Read<T>(std::string(text));
  // A failed read becomes a null JSON value, in which no member can be found, so Check reports it
  // as a lacking member and prints null.
  return record ? Written(*record) : Json();
}

struct Expectation {
  std::string_view source;
  // Refers to the caller's JSON without copying it, so the value must outlive the call to Check.
  // Many rows can share one written record this way.
  const Json& json;
  std::string_view pointer;
  Json expected;
};

// Goes through the rows in order. A wrong value is reported and the next row follows, while a
// lacking member ends the call, leaving the later rows unchecked.
void Check(std::initializer_list<Expectation> expectations) {
  for (const Expectation& e : expectations) {
    const Json::json_pointer pointer{std::string(e.pointer)};
    // Comes before the lookup below because at() throws for a pointer that leads nowhere. A member
    // written as null counts as present, so a row expecting nullptr demands that the member is
    // written and holds null; leaving it out fails here.
    ASSERT_TRUE(e.json.contains(pointer)) << e.source << " lacks " << e.pointer << ": " << e.json.dump();
    // JSON numbers compare by value, so a row may give 4 whether the record writes an integer or a
    // floating-point number.
    EXPECT_EQ(e.json.at(pointer), e.expected) << e.source << " " << e.pointer;
  }
}

// Uses one record per type, made with empty braces, so whatever is written comes from the
// constructor or the member initializers.
TEST(ModelDefaultsTest, MadeByTheConstructor) {
  const Json table = Written(TableInfoModel{});
  const Json player = Written(LPlayerData{});
  const Json lobby = Written(LobbyGames{});
  const Json registration = Written(RegisterReqModel{});
  const Json kyc = Written(KycModel{});
  const Json shop = Written(ShopDataModel{});
  const Json board = Written(LeaderboardDataModel{});
  const Json winners = Written(LeaderBoardWin{});
  const Json previous = Written(LeaderBoardPrevious{});
  const Json balance = Written(UserCoinBalanceResModel{});
  // The rows keep apart the ways of being empty, which are different JSON: LPlayerData has "" for
  // HudData but null for UserId, and LeaderBoardData is null in LeaderboardDataModel but an empty
  // list in LeaderBoardWin. Enumerations are expected by name, such as "CLASSIC", not by number. A
  // new player has four pawns, with indexes 0 to 3 and position -1.
  Check({
      {"TableInfoModel", table, "/MaxPlayer", 4},
      {"TableInfoModel", table, "/Plugin", "LudoPlugin"},
      {"TableInfoModel", table, "/PlayerTTL", 120},
      {"TableInfoModel", table, "/RoomTTL", 360},
      {"TableInfoModel", table, "/IsNewJoiner", true},
      {"TableInfoModel", table, "/gameType", "ONLINE"},
      {"TableInfoModel", table, "/gameMode", "CLASSIC"},
      {"TableInfoModel", table, "/pinColor", "red"},
      {"TableInfoModel", table, "/RoomName", nullptr},
      {"TableInfoModel", table, "/IsJoinRoom", false},
      {"LPlayerData", player, "/state", "INACTIVE"},
      {"LPlayerData", player, "/PawnData",
       Json::parse(R"([{"Index":0,"Position":-1},{"Index":1,"Position":-1},{"Index":2,"Position":-1},)"
                   R"({"Index":3,"Position":-1}])")},
      {"LPlayerData", player, "/HudData", ""},
      {"LPlayerData", player, "/UserId", nullptr},
      {"LobbyGames", lobby, "/Classic", 0},
      {"LobbyGames", lobby, "/SholoGuti", 6},
      {"LobbyGames", lobby, "/Quick", 7},
      {"LobbyGames", lobby, "/IsQuickActive", false},
      {"RegisterReqModel", registration, "/IsMobileVerified", true},
      {"RegisterReqModel", registration, "/RegisterType", "GOOGLE"},
      {"KycModel", kyc, "/Msg", ""},
      {"KycModel", kyc, "/KycStatus", nullptr},
      {"ShopDataModel", shop, "/PlanList", Json::array()},
      {"LeaderboardDataModel", board, "/LeaderBoardData", nullptr},
      {"LeaderBoardWin", winners, "/LeaderBoardData", Json::array()},
      {"LeaderBoardPrevious", previous, "/Players", Json::array()},
      {"UserCoinBalanceResModel", balance, "/AccountDetail", nullptr},
      {"UserCoinBalanceResModel", balance, "/UpiAddStatus", "NONE"},
  });
}

// Each text names only a few members. The rows then check that those arrived and that their
// neighbours still hold what the constructor gave them.
TEST(ModelDefaultsTest, MembersAbsentFromTheReadTextKeepTheirDefaults) {
  const Json profile = ReadBack<UserProfileModel>(R"({"UserId":"42","Coins":12.5,"userType":"Registered"})");
  // LobbyGames stays null when the text leaves it out, as in the read above. When it is given in
  // part, a nested record is made with its own defaults: Turbo becomes 9 from the text while Quick
  // keeps 7.
  const Json profileWithLobby =
      ReadBack<UserProfileModel>(R"({"LobbyGames":{"Turbo":9,"IsTurboActive":true}})");
  const Json update = ReadBack<UpdateModel>(R"({"IsForcefulUpdate":true})");
  // IsFun defaults to true, so only an explicit false shows that the text wins over the default.
  const Json funOff = ReadBack<UpdateModel>(R"({"IsFun":false})");
  const Json contact = ReadBack<ContactModel>(R"({"BaseUrl":"http://127.0.0.1:8080","WinCommission":"2%"})");
  // Defaults apply one level down as well: the nested version record gets BlockVersion from the
  // text and IsFun true from its own constructor, while the absent MaintenanceModel stays null.
  const Json startUp = ReadBack<MaintenanceUpdateModel>(R"({"ActiveAppVersion":{"BlockVersion":"1.0"}})");
  const Json player = ReadBack<LPlayerData>(R"({"Pos":2,"PawnData":[{"Index":3}]})");
  // AccountDetail is null by default. Giving only Upi creates the nested record, whose IfscCode is
  // then written as null.
  const Json wallet =
      ReadBack<UserCoinBalanceResModel>(R"({"UpiAddStatus":"APPROVED","AccountDetail":{"Upi":"me@upi"}})");
  // The time must come out as the same text that went in, with its form and its zone mark
  // unchanged.
  const Json jackpot = ReadBack<JackpotTimeModel>(R"({"ClaimTime":"2026-12-26T03:20:07Z"})");
  // Data takes JSON of any shape, here an object with a list inside, and must return it unchanged.
  const Json reply = ReadBack<RpcResponseModel>(R"({"Status":true,"Data":{"Coins":[1,2]}})");
  // The first column only labels failures. Where one type is read twice, as with UserProfileModel
  // and UpdateModel, the longer label tells which read a row belongs to.
  Check({
      {"UserProfileModel", profile, "/UName", "Guest"},
      {"UserProfileModel", profile, "/UserId", "42"},
      {"UserProfileModel", profile, "/Coins", 12.5},
      {"UserProfileModel", profile, "/WinR", "0%"},
      {"UserProfileModel", profile, "/userType", "Registered"},
      {"UserProfileModel", profile, "/LobbyGames", nullptr},
      {"UserProfileModel", profile, "/Guid", nullptr},
      {"UserProfileModel with lobby", profileWithLobby, "/LobbyGames/Turbo", 9},
      {"UserProfileModel with lobby", profileWithLobby, "/LobbyGames/IsTurboActive", true},
      {"UserProfileModel with lobby", profileWithLobby, "/LobbyGames/Quick", 7},
      {"UpdateModel", update, "/IsFun", true},
      {"UpdateModel", update, "/IsForcefulUpdate", true},
      {"UpdateModel with IsFun", funOff, "/IsFun", false},
      {"ContactModel", contact, "/WinSignup", "Win Rs.5/- for each sign up"},
      {"ContactModel", contact, "/WinCommission", "2%"},
      {"ContactModel", contact, "/BaseUrl", "http://127.0.0.1:8080"},
      {"ContactModel", contact, "/IsActive", false},
      {"MaintenanceUpdateModel", startUp, "/MaintenanceModel", nullptr},
      {"MaintenanceUpdateModel", startUp, "/TourneyTitle", "Tournament"},
      {"MaintenanceUpdateModel", startUp, "/ActiveAppVersion/BlockVersion", "1.0"},
      {"MaintenanceUpdateModel", startUp, "/ActiveAppVersion/IsFun", true},
      // A list in the text replaces the constructor's four pawns; a pawn read without a position is in the
      // yard.
      {"LPlayerData", player, "/PawnData", Json::parse(R"([{"Index":3,"Position":-1}])")},
      {"LPlayerData", player, "/state", "INACTIVE"},
      {"LPlayerData", player, "/HudData", ""},
      {"UserCoinBalanceResModel", wallet, "/UpiAddStatus", "APPROVED"},
      {"UserCoinBalanceResModel", wallet, "/BankAccAddStatus", "NONE"},
      {"UserCoinBalanceResModel", wallet, "/AccountDetail/Upi", "me@upi"},
      {"UserCoinBalanceResModel", wallet, "/AccountDetail/IfscCode", nullptr},
      {"JackpotTimeModel", jackpot, "/ClaimTime", "2026-12-26T03:20:07Z"},
      {"RpcResponseModel", reply, "/Data", Json::parse(R"({"Coins":[1,2]})")},
      {"RpcResponseModel", reply, "/Message", nullptr},
  });
}

}  // namespace
}  // namespace ludo
