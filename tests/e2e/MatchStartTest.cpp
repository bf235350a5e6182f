// SPDX-License-Identifier: MIT
// The way into a match against the stand-in server: the signed-in player opens "_Game" on a stored table.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/GameMessage.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/dice/DiceController.h"
#include "match/seats/LPlayerController.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

using engine::json::Json;

constexpr std::string_view kDemoUser = "1001";

using MatchStartTest = MatchTest;

// The seats are turned so that the own player sits at home 0 whatever place the server gave. Here
// the own Pos 2 becomes home 0, and the other player's Pos 0 lands opposite at home 2.
TEST_F(MatchStartTest, AClassicTableCreatesARoomWhenNoneIsOpenAndLaysOutTheServersSeats) {
  OpenLobby();
  // The server seats the player at 2 opposite another player.
  ASSERT_TRUE(server_.SetMatchScript(
      "two-seats", Json::array({Json{{"waitFor", 1}}, Json{{"send", 2}},
                                Json{{"send", 3}, {"data", Json::parse(R"([{"Pos":2},{"Pos":0}])")}},
                                Json{{"send", 5}, {"data", Json::parse(R"([
                          {"UserId":"1001","Pos":2,"Name":"Demo Player","MobNo":"9876543210","state":"ACTIVE"},
                          {"UserId":"2002","Pos":0,"Name":"Asha","state":"ACTIVE","PawnData":[{"Index":1,"Position":3}]}])")}},
                                Json{{"send", 106}}})));
  ASSERT_TRUE(server_.SetDefaultMatchScript("two-seats"));
  // Exactly one random join fails, so the client has to fall back to creating a room, and that
  // second attempt goes through.
  ASSERT_TRUE(server_.FailRandomJoins(1));
  OpenMatch(ClassicTable());

  // The match exists before its players do, so the wait is for both seats. The null check comes
  // first because the condition is also polled while no match is there.
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetPlayers().size() == 2; }))
      << log_.All();
  // The random join failed once; the room made in its place has a fresh GUID for a name.
  const std::vector<std::pair<std::string, std::string>> joins = Joins(server_);
  // The count is asserted, not just expected, because the next lines index both entries. The first
  // member of a pair is the kind of join: "2" for the random one, "1" for the room created after
  // it.
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(joins[0].first, "2");
  EXPECT_EQ(joins[1].first, "1");
  // The pattern is a lower-case version 4 UUID: the third group starts with the version digit 4
  // and the fourth with one of the variant digits 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(
      joins[1].second, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << joins[1].second;
  EXPECT_EQ(PreferenceManager::GetTableInfo()->RoomName, joins[1].second)
      << "event 2 stored the server's table";
  const std::optional<standin::testing::ReceivedCall> init = server_.WaitForReceived("OnRequestEvent");
  ASSERT_TRUE(init);

  LGameController& match = *Match();
  EXPECT_TRUE(match.IsCanReJoinGame);
  EXPECT_FALSE(engine::json::AsString(match.CurrentRoomInfo.RoomId).empty());
  LPlayerController& mine = *match.GetMePlayer();
  EXPECT_EQ(mine.UserId(), kDemoUser);
  EXPECT_EQ(mine.Position(), 2);
  EXPECT_EQ(mine.HomePosition(), 0);
  EXPECT_EQ(mine.PlayerColor(), PinColor::red) << "the table's colour is the own corner's";
  LPlayerController& other = *match.GetPlayer("2002");
  EXPECT_EQ(other.HomePosition(), 2);
  EXPECT_EQ(other.PlayerColor(), PinColor::yellow);
  // The label masks the last two digits of the number, so 9876543210 shows as 98765432**. The name
  // is cut after ten characters: "Demo Player" has eleven and becomes "Demo Playe...". The other
  // player came without a MobNo and has the name line alone.
  EXPECT_EQ(match.GetHomePanel(0)->TxtName.Get()->text, "98765432**\nDemo Playe...");
  EXPECT_EQ(match.GetHomePanel(2)->TxtName.Get()->text, "Asha");
  EXPECT_TRUE(match.IsTokenSet);
  // The Index in PawnData counts from zero and picks the pawn directly: Index 1 with Position 3
  // puts Pawns[1] on 3 and not the first pawn.
  EXPECT_EQ(other.Pawns[1].Get()->Position(), 3);
  EXPECT_EQ(match.TxtGameMode.Get()->text, "Game Mode: Classic");
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);
}

// No script is set here, so the server plays its standard one. The wait is for the own player
// only, as a second seat is not part of this case.
TEST_F(MatchStartTest, TheStandardScriptSeatsTheOnePlayerOfANewRoom) {
  OpenLobby();
  OpenMatch(ClassicTable());
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetMePlayer() != nullptr; }))
      << log_.All();
  LPlayerController& mine = *Match()->GetMePlayer();
  EXPECT_EQ(mine.Name(), "Demo Player");
  EXPECT_EQ(mine.State(), PlayerState::ACTIVE);
  EXPECT_EQ(mine.HomePosition(), 0);
  // One join means that no fallback took place, unlike the two joins recorded when the random one
  // is refused.
  ASSERT_EQ(Joins(server_).size(), 1u) << "the random join made the room";
}

TEST_F(MatchStartTest, AFailedJoinOfANamedRoomShowsTheServersMessageAndReturnsToTheLobby) {
  OpenLobby();
  TableInfoModel table = ClassicTable();
  table.gameType = GameType::PRIVATE;
  // IsJoinRoom together with a RoomId asks for that very room, so there is no fallback to a new
  // one when the server does not know it.
  table.IsJoinRoom = true;
  table.LobbyId = "ONLINE_CLASSIC";
  table.RoomId = "no-such-room";
  OpenMatch(table);
  // The game screen has to be awaited first. The lobby is still the active screen when OpenMatch
  // returns, so a wait for the lobby alone could pass before the join was even tried.
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(ToastText(), "Room not found");
}

TEST_F(MatchStartTest, ATournamentPlaysOnItsOwnServerAndComesBackWhenItsJoinFails) {
  OpenLobby();
  // A second server process with its own record of calls, which lets the test tell which of the
  // two servers a call reached.
  standin::testing::StandInProcess tournament;
  ASSERT_TRUE(tournament.Start(Launch()));
  TableInfoModel table = ClassicTable();
  table.gameMode = GameMode::TOURNAMENT;
  // The port is known only once Start has succeeded, so the table's address is put together after
  // it.
  table.PluginUrl = "127.0.0.1:" + std::to_string(tournament.Port());
  table.IsJoinRoom = true;
  table.LobbyId = "TOURNAMENT";
  table.RoomId = "finished-round";
  OpenMatch(table);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  // The join goes out some time after the screen has changed. Waiting for it also makes the index
  // into the list below valid.
  ASSERT_TRUE(RunUntil([&] { return !Joins(tournament).empty(); })) << log_.All();
  EXPECT_TRUE(tournament.WaitForReceived("ConnectUser"));
  // "3" is the join of a room by its name, as opposed to "2" for a random room and "1" for a new
  // one.
  EXPECT_EQ(Joins(tournament)[0].first, "3");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  // Back on the default server, connected again before the lobby loaded.
  EXPECT_EQ(Received("ConnectUser"), 2);
  // The default server saw the player connect twice but never saw a join, so the attempt went to
  // the tournament's server alone.
  EXPECT_TRUE(Joins(server_).empty());
}

// The stand-in's scripted CLASSIC game: the player rolls and taps, the server moves the rest, then the
// result.
TEST_F(MatchStartTest, AScriptedClassicGameIsPlayedToItsResult) {
  OpenLobby();
  ASSERT_TRUE(server_.SetDefaultMatchScript("classic-two"));
  OpenMatch(ClassicTable());
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetMePlayer() != nullptr; }))
      << log_.All();
  // Declared ahead of the subscription so that it outlives the handler that writes to it by
  // reference. The handler only ever turns it on, so steps after the end cannot clear it.
  bool ended = false;
  // The subscription is made before the first roll, so the End step cannot slip by unseen.
  const engine::Subscription end = Match()->Played.Subscribe(
      [&](const PlayStep& step) { ended = ended || step.kind == PlayStep::Kind::End; });
  LPlayerController& mine = *Match()->GetMePlayer();
  // A six: the four yard pawns are offered. The extra turn's 4 then leaves one pawn on the board: the
  // server makes that move itself.
  ASSERT_TRUE(PlayClassicTwoTurns([&] { EXPECT_TRUE(mine.Pawns[3].Get()->IsEnable()); }));
  ASSERT_TRUE(RunUntil([&] { return ended; }, 6000)) << log_.All();

  // The pawn ends on 4, the value of the second roll alone: the six only brought it onto the
  // board.
  EXPECT_EQ(mine.Pawns[0].Get()->Position(), 4);
  EXPECT_FALSE(mine.Pawns[1].Get()->IsEnable()) << "a single move on the board is the server's";
  LPlayerController& other = *Match()->GetPlayer("2002");
  EXPECT_EQ(other.Pawns[2].Get()->Position(), 0);
  EXPECT_TRUE(other.SkipTurnToggles[0].Get()->IsOn());
  // Event 8 is a roll and event 9 a tap on a pawn. Two rolls go with a single tap, because the
  // second move had only one candidate and was not left to the player.
  long rolls = 0;
  long taps = 0;
  for (const standin::testing::ReceivedCall& call : server_.Received()) {
    if (call.method == "OnRequestEvent") {
      rolls += call.json.value("Method", "") == "8" ? 1 : 0;
      taps += call.json.value("Method", "") == "9" ? 1 : 0;
    }
  }
  EXPECT_EQ(rolls, 2);
  EXPECT_EQ(taps, 1);
}

// Server input out of range is dropped and logged, and the match plays on: a turn whose dice face is no
// face (the roll would have stopped the program), a skip count of 2^31 - 1 (hours of marks and log), and the
// flash messages as the waiting message and a toast.
TEST_F(MatchStartTest, OutOfRangeTurnsAndSkipsAreDroppedAndFlashMessagesShow) {
  OpenLobby();
  // Builds event 7, the own player's turn, with everything but the dice face held constant, so a
  // dropped turn can only be due to the face.
  const auto turn = [](int dice) {
    return Json{{"send", 7},
                {"data", Json{{"UserId", "1001"},
                              {"Pos", 0},
                              {"TableActionTime", 15},
                              {"ActionTime", 15},
                              {"SetTimer", true},
                              {"DiceNumber", dice}}}};
  };
  // Builds event 12, the number of turns the other player has skipped so far.
  const auto skips = [](int count) {
    return Json{{"send", 12}, {"data", Json{{"UserId", "2002"}, {"Pos", 2}, {"TurnSkiped", count}}}};
  };
  // Builds event 4. The type decides where the text appears: "Wait" in the waiting panel, "Flash"
  // as a toast.
  const auto flash = [](std::string_view type, std::string_view text) {
    return Json{{"send", 4}, {"data", Json{{"MsgType", type}, {"Msg", text}}}};
  };
  // The order matters. The valid face 3 comes before 9 and -1, so a bad turn that got through
  // would overwrite it. The valid skip count 2 follows the huge one, which proves that events are
  // still handled after a drop. The last flash is held back until the client rolls.
  ASSERT_TRUE(server_.SetMatchScript(
      "bad-input",
      Json::array({Json{{"waitFor", 1}}, Json{{"send", 2}},
                   Json{{"send", 3}, {"data", Json::parse(R"([{"Pos":0},{"Pos":2}])")}},
                   Json{{"send", 5}, {"data", Json::parse(R"([
                          {"UserId":"1001","Pos":0,"Name":"Demo Player","state":"ACTIVE"},
                          {"UserId":"2002","Pos":2,"Name":"Asha","state":"ACTIVE"}])")}},
                   Json{{"send", 106}}, turn(3), turn(9), turn(-1), skips(2147483647), skips(2),
                   flash("Wait", "Waiting for Asha"), Json{{"waitFor", 8}}, flash("Flash", "Good luck")})));
  ASSERT_TRUE(server_.SetDefaultMatchScript("bad-input"));
  OpenMatch(ClassicTable());
  ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetPlayers().size() == 2; }))
      << log_.All();
  LPlayerController& mine = *Match()->GetMePlayer();
  DiceController& dice = *mine.diceController.Get();
  // The waiting message comes last: every turn has arrived by then.
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive("GameCanvas/GameMessage/GameWaitingToastPanel"); }))
      << log_.All();
  // The dropped turns must not disturb the valid one either: the dice can still be pressed.
  EXPECT_TRUE(dice.Owner().GetComponent<engine::ui::Button>()->Interactable());
  EXPECT_EQ(dice.DiceNumber(), 3) << "the turns with faces 9 and -1 were dropped";
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Error, "[SET_PLAYER_TURN]:7 dropped: dice face 9 is not in 0..6"));
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Error, "[SET_PLAYER_TURN]:7 dropped: dice face -1 is not in 0..6"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                            "[TURN_SKIP]:12 dropped: turns skipped 2147483647 is not in 0..5"));
  const LPlayerController& other = *Match()->GetPlayer("2002");
  // All the marks are collected, so the comparison also fixes their number at five, the upper
  // bound named in the log line, and shows that those past the second stay off.
  std::vector<bool> marks;
  for (const engine::Ref<engine::ui::Toggle>& mark : other.SkipTurnToggles) {
    marks.push_back(mark.Get()->IsOn());
  }
  EXPECT_EQ(marks, (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(harness_.IsActive("GameCanvas/GameMessage/GameWaitingToastPanel"));
  EXPECT_EQ(harness_.TextOf("GameCanvas/GameMessage/GameWaitingToastPanel/TxtWaitingMessage"),
            "Waiting for Asha");

  // The tap sends event 8, which releases the script's last step and so brings the second flash
  // message.
  harness_.Tap("GameCanvas/" + mine.Owner().Name() + "/DicePanel/Dice");
  GameMessage& message = *Match()->gameMessage.Get();
  // Read anew on every poll, since toasts come and go. An empty list or an object that no longer
  // exists gives an empty string, so the wait simply continues.
  const auto toast = [&] {
    const engine::Object* shown =
        message.ToastObjectList.empty() ? nullptr : message.ToastObjectList.back().Get();
    return shown != nullptr ? shown->GetComponentInChildren<engine::ui::Text>()->text : std::string();
  };
  ASSERT_TRUE(RunUntil([&] { return toast() == "Good luck"; })) << log_.All();
  EXPECT_FALSE(harness_.IsActive("GameCanvas/GameMessage/GameWaitingToastPanel"))
      << "the toast took its place";
  // The whole list is compared: the client rolled once, and it reported the face of the turn it
  // had kept, sent as a string.
  std::vector<std::string> rolls;
  for (const standin::testing::ReceivedCall& call : server_.Received()) {
    if (call.method == "OnRequestEvent" && call.json.value("Method", "") == "8") {
      rolls.push_back(call.json["Data"].value("DiceNumber", ""));
    }
  }
  EXPECT_EQ(rolls, std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace ludo::testing
