// SPDX-License-Identifier: MIT
// A match that outlives a lost server and a return from the background, and the ways out of it, against
// the stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "engine/ui/Button.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/dice/DiceController.h"
#include "match/seats/LPlayerController.h"
#include "net/ServerManager.h"
#include "tests/e2e/MatchFixture.h"

namespace ludo::testing {
namespace {

using engine::hub::ConnectionState;
using engine::json::Json;

constexpr std::string_view kLoader = "SharedDialogs/LoaderDialog";
// Real seconds the stand-in keeps a connection whose transport is gone, and the client's reconnect window.
constexpr double kDisconnectTimeout = 8;
// The steps of "classic-rejoin" that wait for event 16.
constexpr int kFirstFocusWait = 10;
constexpr int kSecondFocusWait = 19;

class MatchRejoinTest : public MatchTest {
 protected:
  static standin::testing::LaunchOptions Options() {
    standin::testing::LaunchOptions options = Launch();
    options.disconnectTimeout = kDisconnectTimeout;
    return options;
  }

  static ConnectionState Hub() { return ServerManager::Instance.Get()->ConnectionState(); }

  // Whether the room's script stands at step `index` (it waits there for an event).
  bool ScriptAt(int index) {
    const std::optional<Json> state = server_.Matches();
    return state && !(*state)["matches"].empty() && (*state)["matches"][0].value("step", -1) == index;
  }

  // The table, the seats and the players of a two-seat game, then `rest`.
  static Json Seated(Json rest) {
    Json steps = Json::array({Json{{"waitFor", 1}}, Json{{"send", 2}},
                              Json{{"send", 3}, {"data", Json::parse(R"([{"Pos":0},{"Pos":2}])")}},
                              Json{{"send", 5}, {"data", Json::parse(R"([
                          {"UserId":"1001","Pos":0,"Name":"Demo Player","state":"ACTIVE"},
                          {"UserId":"2002","Pos":2,"Name":"Asha","state":"ACTIVE"}])")}},
                              Json{{"send", 106}}});
    for (Json& step : rest) {
      steps.push_back(std::move(step));
    }
    return steps;
  }

  // Into the match on "classic-rejoin" (or the default script set before), seated.
  void Enter() {
    OpenMatch(ClassicTable());
    ASSERT_TRUE(RunUntil([&] { return Match() != nullptr && Match()->GetMePlayer() != nullptr; }))
        << log_.All();
  }

  // In the lobby, then into a match whose room runs `script`, joined.
  void JoinOn(const Json& script) {
    ASSERT_NO_FATAL_FAILURE(OpenLobby(Options()));
    ASSERT_TRUE(server_.SetMatchScript("test", script));
    ASSERT_TRUE(server_.SetDefaultMatchScript("test"));
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(RunUntil([&] { return Match()->IsCanReJoinGame; })) << log_.All();
  }

  bool DiceArmed() {
    const LPlayerController& mine = *Match()->GetMePlayer();
    return mine.diceController.Get()->Owner().GetComponent<engine::ui::Button>()->Interactable();
  }
  void Roll() { harness_.Tap("GameCanvas/" + Match()->GetMePlayer()->Owner().Name() + "/DicePanel/Dice"); }
  board::Pawn& MyPawn(int index) {
    return *Match()->GetMePlayer()->Pawns[static_cast<std::size_t>(index)].Get();
  }

  // The public port goes down for `milliseconds` while the script waits for 16. The client's frames stop
  // once it noticed, for a short outage, so that its own reconnect window (on the virtual clock) outlasts
  // the stand-in's real one; a long one runs on until the port listens again.
  void Outage(int milliseconds, bool framesMeanwhile) {
    ASSERT_TRUE(server_.StopListenerFor(milliseconds));
    ASSERT_TRUE(RunUntil([&] { return Hub() != ConnectionState::Connected; }, 1 << 16)) << log_.All();
    if (framesMeanwhile) {
      ASSERT_TRUE(RunUntil([&] { return Hub() == ConnectionState::Closed; }, 1 << 16)) << log_.All();
      ASSERT_TRUE(RunUntil([&] { return Listening(server_); }, 1 << 20));
    } else {
      while (!Listening(server_)) {
      }
    }
  }

  // After the outage: the rejoin with the room's ids, then 16; what it returns (the rejoin).
  standin::testing::ReceivedCall RejoinedAfter(std::size_t rejoinsBefore) {
    std::vector<standin::testing::ReceivedCall> rejoins;
    const bool rejoined = RunUntil(
        [&] {
          rejoins.clear();
          for (standin::testing::ReceivedCall& call : server_.Received()) {
            if (call.method == "ReJoinRoom") {
              rejoins.push_back(std::move(call));
            }
          }
          return rejoins.size() > rejoinsBefore;
        },
        1 << 16);
    EXPECT_TRUE(rejoined) << log_.All();
    if (!rejoined) {
      return {};
    }
    EXPECT_EQ(rejoins.size(), rejoinsBefore + 1) << "one rejoin at a time";
    const standin::testing::ReceivedCall& rejoin = rejoins.back();
    EXPECT_EQ(rejoin.json.value("LobbyId", ""), engine::json::AsString(Match()->CurrentRoomInfo.LobbyId));
    EXPECT_EQ(rejoin.json.value("RoomId", ""), engine::json::AsString(Match()->CurrentRoomInfo.RoomId));
    EXPECT_FALSE(engine::json::AsString(Match()->CurrentRoomInfo.RoomId).empty());
    EXPECT_TRUE(RunUntil([&] {
      for (const standin::testing::ReceivedCall& focus : Events("16")) {
        if (focus.seq > rejoin.seq) {
          return true;
        }
      }
      return false;
    })) << "event 16 after the rejoin\n"
        << log_.All();
    return rejoin;
  }
};

// Two outages while the script waits for 16: one shorter than the disconnect timeout (the same connection
// comes back) and one longer (a new connection takes the seat over). Each time the client re-joins with
// the room's ids and sends 16, the pawns stand where 23 put them, and the match plays to its result.
TEST_F(MatchRejoinTest, AMatchOutlivesAShortAndALongOutageAndPlaysToItsResult) {
  ASSERT_NO_FATAL_FAILURE(OpenLobby(Options()));
  ASSERT_TRUE(server_.SetDefaultMatchScript("classic-rejoin"));
  ASSERT_NO_FATAL_FAILURE(Enter());
  bool ended = false;
  int syncs = 0;
  const engine::Subscription end = Match()->Played.Subscribe(
      [&](const PlayStep& step) { ended = ended || step.kind == PlayStep::Kind::End; });
  const std::optional<standin::testing::ReceivedCall> joined = server_.WaitForReceived("JoinRoom");
  ASSERT_TRUE(joined);

  ASSERT_TRUE(RunUntil([&] { return DiceArmed(); })) << log_.All();
  Roll();
  // The six's pawn choice is open (14): the script now waits for 16.
  ASSERT_TRUE(RunUntil([&] { return ScriptAt(kFirstFocusWait); })) << log_.All();
  ASSERT_NO_FATAL_FAILURE(Outage(1500, false));
  const standin::testing::ReceivedCall first = RejoinedAfter(0);
  EXPECT_EQ(first.connection, joined->connection) << "the same connection came back";
  // 23 put every pawn in its yard, and 14 offers them again to the player who came back.
  ASSERT_TRUE(RunUntil([&] {
    syncs += harness_.IsActive("GameCanvas/SyncLoader") ? 1 : 0;
    return MyPawn(0).IsEnable();
  })) << log_.All();
  EXPECT_EQ(MyPawn(0).Position(), -1);
  EXPECT_FALSE(harness_.IsActive(kLoader)) << "116 took the loader";
  harness_.Tap("GameCanvas/Board/" + MyPawn(0).Owner().Name());

  // The second own turn (a four) is given: the script waits for 16 again.
  ASSERT_TRUE(RunUntil([&] { return ScriptAt(kSecondFocusWait); })) << log_.All();
  EXPECT_EQ(MyPawn(0).Position(), 0);
  ASSERT_NO_FATAL_FAILURE(Outage(static_cast<int>(kDisconnectTimeout * 1000) + 3000, true));
  const standin::testing::ReceivedCall second = RejoinedAfter(1);
  EXPECT_NE(second.connection, joined->connection) << "a new connection";
  ASSERT_TRUE(RunUntil([&] {
    syncs += harness_.IsActive("GameCanvas/SyncLoader") ? 1 : 0;
    return DiceArmed() && !harness_.IsActive(kLoader);
  })) << log_.All();
  EXPECT_GT(syncs, 0) << "the sync indicator showed while 23 was applied";
  EXPECT_EQ(MyPawn(0).Position(), 0);
  const std::vector<board::Cell*> path = Match()->GetPath(Match()->GetMePlayer()->HomePosition());
  EXPECT_EQ(path[0]->PawnList(), std::vector<board::Pawn*>{&MyPawn(0)});
  Roll();
  ASSERT_TRUE(RunUntil([&] { return ended; }, 6000)) << log_.All();
  EXPECT_EQ(MyPawn(0).Position(), 4);
  EXPECT_EQ(Events("16").size(), 2u);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);
}

// With the hub up, a pause and resume sends 16 on the connection as it is, and 116 takes the loader.
TEST_F(MatchRejoinTest, APauseAndResumeWithTheHubUpSends16AndTheLoaderGoesAt116) {
  ASSERT_NO_FATAL_FAILURE(
      JoinOn(Seated(Json::array({Json{{"waitFor", 16}}, Json{{"delayMs", 300}}, Json{{"send", 116}}}))));
  ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive(kLoader); })) << log_.All();
  harness_.Pause();
  harness_.Resume();
  EXPECT_TRUE(Match()->IsAppFromBackground);
  ASSERT_TRUE(RunUntil([&] { return !Events("16").empty(); })) << log_.All();
  EXPECT_TRUE(harness_.IsActive(kLoader));
  ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive(kLoader); })) << log_.All();
  EXPECT_EQ(Events("16").size(), 1u);
  EXPECT_EQ(Received("ReJoinRoom"), 0);
}

// The leave's reply is lost: 10 s later the player is in the lobby, and neither the hub coming back nor a
// return from the background takes them back into the match.
TEST_F(MatchRejoinTest, ALeaveWhoseReplyIsDroppedIsInTheLobbyAfterTenSecondsAndStaysThere) {
  ASSERT_NO_FATAL_FAILURE(JoinOn(Seated(Json::array())));
  ASSERT_TRUE(server_.DropReplies(1));
  const double leftAt = harness_.App().Clock().RealtimeSinceStartup();
  Match()->LeavePlayerResponse();
  EXPECT_EQ(harness_.TextOf("SharedDialogs/LoaderDialog/TxtLoading"), "Exit To Lobby");
  ASSERT_TRUE(RunUntil([&] { return Received("LeaveRoom") == 1; })) << log_.All();
  harness_.Pause();
  harness_.Resume();
  ASSERT_TRUE(server_.CloseConnections());
  ASSERT_TRUE(RunUntil([&] { return Hub() != ConnectionState::Connected; })) << log_.All();
  ASSERT_TRUE(RunUntil([&] { return Hub() == ConnectionState::Connected; })) << log_.All();
  RunFor(leftAt + LGameController::kLeaveRoomWait - 0.2 - harness_.App().Clock().RealtimeSinceStartup());
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME) << log_.All();
  EXPECT_EQ(Hub(), ConnectionState::Connected) << "the hub came back during the leave";
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY, 30)) << log_.All();
  RunFor(3);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
  EXPECT_EQ(Received("ReJoinRoom"), 0);
  EXPECT_TRUE(Events("16").empty());
}

// The hub comes back and the server refuses the rejoin: "Loading Data", then the lobby.
TEST_F(MatchRejoinTest, ARefusedRejoinLandsInTheLobby) {
  ASSERT_NO_FATAL_FAILURE(JoinOn(Seated(Json::array())));
  ASSERT_TRUE(server_.FailRejoins(1));
  ASSERT_TRUE(server_.CloseConnections());
  ASSERT_TRUE(RunUntil([&] { return Received("ReJoinRoom") == 1; })) << log_.All();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(harness_.TextOf("SharedDialogs/LoaderDialog/TxtLoading"), "Loading Data");
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "rejoin failed: Rejoin refused"));
}

}  // namespace
}  // namespace ludo::testing
