// SPDX-License-Identifier: MIT
// From the lobby's "Private Table" into a private room on the stand-in: a table created with a stake, one
// joined by typing its code on the keypad, and a create the server refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "match/wait/ButtonReady.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

constexpr std::string_view kLobby = "_LobbyCanvas";
constexpr std::string_view kPanel = "_LobbyCanvas/PrivateGameSettingsDialog/MainPanel";
constexpr std::string_view kLoader = "SharedDialogs/LoaderDialog";
// The code the stand-in knows, and the table it makes.
constexpr std::string_view kHostedCode = "4821093756";
constexpr std::string_view kCreatedCode = "7305918264";

std::string At(std::string_view path) {
  return std::string(kPanel) + "/" + std::string(path);
}

std::string Row(std::size_t index) {
  return At("PageCreate/Stakes/Content/Row" + std::to_string(index));
}

class PrivateTableTest : public MatchTest {
 protected:
  // The Data of the last remote call of that name; an empty object before the first.
  Json LastRequest(std::string_view method) {
    Json data = Json::object();
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      if (call.method == "OnRequestEvent" && call.json.value("Method", "") == method) {
        data = call.json["Data"];
      }
    }
    return data;
  }

  // Opens the private dialog and waits for the stake rows of `key`.
  void OpenPrivate() {
    harness_.Tap(std::string(kLobby) + "/PlayButtons/BtnPlayPrivateGame");
    ASSERT_TRUE(RunUntil([&] {
      return LastRequest("getonlinegamebetlist").value("Lobby", "") == "PRIVATE_CLASSIC_2";
    })) << log_.All();
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(Row(0)); })) << log_.All();
  }

  void ChooseCountAndWait(std::string_view toggle, std::string_view key) {
    const long before = Received("getonlinegamebetlist");
    harness_.Tap(At("PageCreate/PlayersCount/" + std::string(toggle)));
    ASSERT_TRUE(RunUntil([&] { return Received("getonlinegamebetlist") > before; })) << log_.All();
    EXPECT_EQ(LastRequest("getonlinegamebetlist").value("Lobby", ""), key);
    RunFor(0.2);
  }

  // The room of that name on the stand-in, and how many sit in it.
  std::optional<Json> RoomNamed(std::string_view name) {
    const std::optional<Json> rooms = server_.Rooms();
    for (const Json& room : rooms ? (*rooms)["rooms"] : Json::array()) {
      if (room.value("roomName", "") == name) {
        return room;
      }
    }
    return std::nullopt;
  }
};

// Stake 20 on two players, then four players: the new list is asked for and the 20 stays on the table
// until the create; the server's TblId names the room the match makes.
TEST_F(PrivateTableTest, ACreatedTableIsStoredByItsTblIdAndItsRoomMadeOnTheServer) {
  OpenLobby();
  OpenPrivate();
  EXPECT_EQ(harness_.TextOf(Row(0) + "/TxtBetAmount"), "Entry: 20") << "in the server's order";
  EXPECT_FALSE(harness_.IsActive(Row(1))) << "the free stake is not offered";
  harness_.Tap(Row(0));
  ChooseCountAndWait("ToggleFourPlayers", "PRIVATE_CLASSIC_4");
  harness_.Tap(At("PageCreate/BtnCreate"));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();

  const Json request = LastRequest("createpvttable");
  EXPECT_EQ(request.value("BetAmount", 0.0), 20);
  EXPECT_EQ(request.value("Players", 0), 4);
  EXPECT_EQ(request.value("Game", ""), "Ludo");
  EXPECT_EQ(request.value("GameMode", ""), "Classic");
  EXPECT_EQ(request.value("UserId", ""), "1001");
  const std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->RoomName, std::string(kCreatedCode));
  EXPECT_EQ(stored->LobbyName, "PRIVATE");
  EXPECT_EQ(stored->gameType, GameType::PRIVATE);
  EXPECT_EQ(stored->MaxPlayer, 4);
  EXPECT_EQ(stored->BetAmount, 20);
  EXPECT_FALSE(stored->IsJoinRoom);

  ASSERT_TRUE(RunUntil([&] { return RoomNamed(kCreatedCode).has_value(); })) << log_.All();
  const Json room = *RoomNamed(kCreatedCode);
  EXPECT_EQ(room.value("LobbyId", ""), "PRIVATE");
  EXPECT_EQ(room["members"].size(), 1u);
  EXPECT_EQ(Joins(server_),
            (std::vector<std::pair<std::string, std::string>>{{"1", std::string(kCreatedCode)}}))
      << "joined or created by name";
}

// The code typed on the keypad (with a slip taken back), the server's "Game Info", then the joiner's table:
// the room is joined by its name, where the stand-in's host sits, and the match plays to its start.
TEST_F(PrivateTableTest, ATableJoinedByItsTypedCodeIsStoredAsAJoinerAndItsRoomJoinedByName) {
  OpenLobby();
  OpenPrivate();
  harness_.Tap(At("Tabs/TabJoin"));
  RunFor(0.1);
  EXPECT_FALSE(harness_.IsActive(At("PageCreate")));
  for (char digit : std::string(kHostedCode) + "7") {
    harness_.Tap(At("PageJoin/Keypad/Btn_") + digit);
  }
  harness_.Tap(At("PageJoin/Keypad/Btn_Bck"));
  harness_.Tap(At("PageJoin/Keypad/Btn_5"));  // a slip, taken back
  harness_.Tap(At("PageJoin/Keypad/Btn_Bck"));
  harness_.Tap(At("PageJoin/Keypad/Btn_6"));
  EXPECT_EQ(harness_.TextOf(At("PageJoin/Code/InputFieldPrivateTableCode/Text")), std::string(kHostedCode));

  harness_.Tap(At("PageJoin/BtnJoin"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("SharedDialogs/ConfirmationDialog"); })) << log_.All();
  EXPECT_EQ(LastRequest("getpvttable").value("TblId", ""), kHostedCode);
  EXPECT_EQ(harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtTitle"), "Game Info");
  EXPECT_EQ(
      harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtMessage"),
      "Do you want to join game?\nRoom Name: 4821093756\nGame Mode: CLASSIC\nMax Player: 2\nBet Amount: 10");
  harness_.Tap("SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnConfirm");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();

  const std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->IsJoinRoom);
  EXPECT_EQ(stored->RoomName, std::string(kHostedCode));
  EXPECT_EQ(stored->LobbyName, "PRIVATE");
  EXPECT_EQ(stored->MaxPlayer, 4) << "the reply's count is shown, not copied";
  EXPECT_EQ(stored->BetAmount, 0);
  EXPECT_FALSE(stored->LobbyId.has_value());

  ASSERT_TRUE(RunUntil([&] { return !Joins(server_).empty(); })) << log_.All();
  EXPECT_EQ(Joins(server_),
            (std::vector<std::pair<std::string, std::string>>{{"3", std::string(kHostedCode)}}));
  ASSERT_TRUE(RunUntil([&] {
    const std::optional<Json> room = RoomNamed(kHostedCode);
    return room && (*room)["members"].size() == 2;
  })) << log_.All();

  // The host's room runs on: 19 asks for the ready, the tap sends 20, 120 and 106 start the match.
  ASSERT_TRUE(
      RunUntil([&] { return Match() != nullptr && Match()->BtnReady.Get()->Owner().ActiveSelf(); }, 6000))
      << log_.All();
  RunFor(0.5);  // the room dialog's close animation
  harness_.Tap("GameCanvas/BtnReady");
  ASSERT_TRUE(RunUntil([&] {
    return log_.Contains(engine::LogLevel::Notice, "match: started with 2 players");
  })) << log_.All();
  EXPECT_FALSE(Match()->BtnReady.Get()->Owner().ActiveSelf());
}

// A key pressed while the query is out changes the field, not the table asked about: the join enters the
// room of the code the server answered for.
TEST_F(PrivateTableTest, TheJoinEntersTheRoomOfTheCodeItAskedAbout) {
  OpenLobby();
  OpenPrivate();
  harness_.Tap(At("Tabs/TabJoin"));
  for (char digit : kHostedCode) {
    harness_.Tap(At("PageJoin/Keypad/Btn_") + digit);
  }
  harness_.Tap(At("PageJoin/BtnJoin"));
  harness_.Tap(At("PageJoin/Keypad/Btn_Bck"));
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("SharedDialogs/ConfirmationDialog"); })) << log_.All();
  EXPECT_EQ(LastRequest("getpvttable").value("TblId", ""), kHostedCode);
  EXPECT_EQ(harness_.TextOf(At("PageJoin/Code/InputFieldPrivateTableCode/Text")), "482109375");
  harness_.Tap("SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnConfirm");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  const std::optional<TableInfoModel> stored = PreferenceManager::GetTableInfo();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->RoomName, std::string(kHostedCode));
  ASSERT_TRUE(RunUntil([&] { return !Joins(server_).empty(); })) << log_.All();
  EXPECT_EQ(Joins(server_),
            (std::vector<std::pair<std::string, std::string>>{{"3", std::string(kHostedCode)}}));
}

// A refused create or code leaves the dialog usable: no loader over it, the server's message as the toast.
TEST_F(PrivateTableTest, ARefusedCreateOrCodeLeavesNoLoaderAndToastsTheServersMessage) {
  OpenLobby();
  OpenPrivate();
  ChooseCountAndWait("ToggleFourPlayers", "PRIVATE_CLASSIC_4");
  harness_.Tap(Row(0));  // 100, the stake the stand-in has closed
  harness_.Tap(At("PageCreate/BtnCreate"));
  ASSERT_TRUE(RunUntil([&] { return !ToastText().empty(); })) << log_.All();
  EXPECT_EQ(ToastText(), "Private tables of this stake are closed right now");
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(kLoader));
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);

  harness_.Tap(At("Tabs/TabJoin"));
  for (char digit : std::string("1234567890")) {
    harness_.Tap(At("PageJoin/Keypad/Btn_") + digit);
  }
  harness_.Tap(At("PageJoin/BtnJoin"));
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "No table has this room code"; })) << log_.All();
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/ConfirmationDialog"));
  EXPECT_EQ(harness_.TextOf(At("PageJoin/Code/InputFieldPrivateTableCode/Text")), "1234567890")
      << "the code stays to be mended";
}

}  // namespace
}  // namespace ludo::testing
