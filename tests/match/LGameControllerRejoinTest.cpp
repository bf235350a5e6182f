// SPDX-License-Identifier: MIT
// The leave, the rejoin roads and event 23 on the "_Game" screen, with the server link on a fake hub and
// the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "match/GameScreen.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/seats/LPlayerController.h"
#include "net/ServerManager.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo {
namespace {

using engine::hub::ConnectionState;
using testing::SentMessage;

constexpr std::string_view kSyncLoader = "GameCanvas/SyncLoader";

class MatchRejoinFixture : public testing::ServerManagerTest {
 protected:
  MatchRejoinFixture() {
    gameScreen_ = GameScreen::Builder();
    StoreProfile();
  }

  // An online match joined in room L1/R1 (the table names no room), user 7 at seat 0 and user 8 at seat 2.
  LGameController& Joined(GameType type = GameType::ONLINE) {
    if (ServerManager::Instance.Get() == nullptr) {
      StartConnected();
    }
    TableInfoModel table;
    table.gameType = type;
    table.MaxPlayer = 2;
    PreferenceManager::SetTableInfo(engine::json::Write(table));
    harness_.LoadScreen(Constant::SCENE_GAME);
    harness_.Frames(2);
    LGameController& match = *LGameController::Instance.Get();
    if (type == GameType::ONLINE) {
      ServerCalls("OnRoomJoined", R"({"LobbyId":"L1","RoomId":"R1"})");
      harness_.Frames(1);
    }
    LPlayerData mine;
    mine.UserId = "7";
    mine.Pos = 0;
    mine.state = PlayerState::ACTIVE;
    LPlayerData other = mine;
    other.UserId = "8";
    other.Pos = 2;
    match.SetPlayersData({mine, other});
    harness_.Frames(2);
    return match;
  }

  // The messages sent on the current connection after the first `skip`, as "Method" or "event:CODE".
  std::vector<std::string> SentSince(std::size_t skip) {
    std::vector<std::string> names;
    const std::vector<SentMessage> sent = Sent();
    for (std::size_t index = skip; index < sent.size(); ++index) {
      const auto data = engine::json::Parse(sent[index].json);
      names.push_back(sent[index].method == "OnRequestEvent" && data
                          ? "event:" + data->value("Method", std::string())
                          : sent[index].method);
    }
    return names;
  }

  static board::Pawn& PawnOf(LGameController& match, std::string_view user, int index) {
    return *match.GetPlayer(std::string(user))->Pawns[static_cast<std::size_t>(index)].Get();
  }
  static std::vector<board::Cell*> PathOf(LGameController& match, std::string_view user) {
    return match.GetPath(match.GetPlayer(std::string(user))->HomePosition());
  }
};

// The foreground road reconnects the hub itself; the Connected state of that connect may be heard before
// or after the connect's callback. Either way one user connect and one rejoin go out, and the rejoin ends
// with event 16.
TEST_F(MatchRejoinFixture, TheForegroundRoadRejoinsOnceInEitherNotificationOrder) {
  for (const bool stateFirst : {true, false}) {
    SCOPED_TRACE(stateFirst ? "the Connected state first" : "the connect's callback first");
    LGameController& match = Joined();
    ServerManager& manager = *ServerManager::Instance.Get();
    Hub().SetState(ConnectionState::Reconnecting);
    const std::size_t before = Sent().size();
    Hub().SetOpenScript({ConnectionState::Connecting, ConnectionState::Connected});
    // Heard late, the state comes after the callback: the manager then raises nothing itself (as during a
    // switch) and the test raises it once the callback ran.
    manager.IsSwitchingServer = !stateFirst;
    harness_.Pause();
    harness_.Resume();
    harness_.Frames(3);
    ASSERT_EQ(Hub().State(), ConnectionState::Connected);
    if (!stateFirst) {
      SignalRConnection::ConnectionStateChanged.Raise(Hub(), ConnectionState::Connecting,
                                                      ConnectionState::Connected);
    }
    harness_.Frames(1);
    EXPECT_EQ(SentSince(before), std::vector<std::string>{"ConnectUser"});
    ServerCalls("OnConnectUser", R"({"Msg":"connected"})");
    harness_.Frames(2);
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{"ConnectUser", "ReJoinRoom"}));
    EXPECT_NE(Sent().back().json.find(R"("LobbyId":"L1","RoomId":"R1")"), std::string::npos)
        << Sent().back().json;
    ServerCalls("OnRoomJoined", R"({"LobbyId":"L1","RoomId":"R1"})");
    harness_.Frames(2);
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{"ConnectUser", "ReJoinRoom", "event:16"}));
    EXPECT_TRUE(match.IsAppFromBackground);
  }
}

// The hub comes back by itself: user connect, rejoin, 16; a return from the background meanwhile starts
// no second road.
TEST_F(MatchRejoinFixture, TheReconnectedRoadRejoinsAndAReturnMeanwhileAddsNothing) {
  Joined();
  Hub().SetState(ConnectionState::Reconnecting);
  const std::size_t before = Sent().size();
  Hub().SetState(ConnectionState::Connected);
  harness_.Pause();
  harness_.Resume();
  harness_.Frames(1);
  ServerCalls("OnConnectUser", R"({"Msg":"connected"})");
  harness_.Frames(2);
  ServerCalls("OnRoomJoined", R"({"LobbyId":"L1","RoomId":"R1"})");
  harness_.Frames(2);
  EXPECT_EQ(SentSince(before), (std::vector<std::string>{"ConnectUser", "ReJoinRoom", "event:16"}));
}

// After 16, 5 s without 116 sends it once more; 5 s more and the loader goes, logged.
TEST_F(MatchRejoinFixture, EventSixteenIsSentOnceMoreAndTheLoaderGoesWithoutAnAnswer) {
  Joined();
  const std::size_t before = Sent().size();
  harness_.Pause();
  harness_.Resume();
  harness_.Frames(1);
  EXPECT_EQ(SentSince(before), std::vector<std::string>{"event:16"});
  EXPECT_TRUE(LoaderShows(""));
  harness_.Seconds(LEventController::kFocusAnswerSeconds + 0.1);
  EXPECT_EQ(SentSince(before), (std::vector<std::string>{"event:16", "event:16"}));
  EXPECT_TRUE(LoaderShows(""));
  harness_.Seconds(LEventController::kFocusAnswerSeconds + 0.1);
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  EXPECT_EQ(LogLinesWith("no answer to event 16 sent twice"), 1);
  harness_.Seconds(LEventController::kFocusAnswerSeconds * 2);
  EXPECT_EQ(SentSince(before).size(), 2u);
}

// A leave: local games go at once without a word to the server; an online one goes when the hub closes
// before the reply, and a rejoin road under way is dropped.
TEST_F(MatchRejoinFixture, ALocalLeaveGoesAtOnceAndAnOnlineOneWhenTheHubCloses) {
  LGameController& local = Joined(GameType::COMPUTER);
  const std::size_t before = Sent().size();
  local.LeavePlayerResponse();
  harness_.Frames(1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
  EXPECT_TRUE(SentSince(before).empty());

  LGameController& online = Joined();
  Hub().SetState(ConnectionState::Reconnecting);
  Hub().SetState(ConnectionState::Connected);
  const std::size_t leaving = Sent().size();
  online.LeavePlayerResponse();
  EXPECT_TRUE(LoaderShows("Exit To Lobby"));
  // The user connect of the road under way is answered: no rejoin follows.
  ServerCalls("OnConnectUser", R"({"Msg":"connected"})");
  harness_.Frames(2);
  EXPECT_EQ(SentSince(leaving), std::vector<std::string>{"LeaveRoom"});
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_GAME);
  Hub().SetState(ConnectionState::Closed);
  harness_.Frames(1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
  EXPECT_EQ(LogLinesWith("the hub closed during the leave"), 1);
}

struct SyncCase {
  const char* name;
  std::string list;
  // Where each listed pawn ends: user, pawn, position.
  std::vector<std::tuple<std::string, int, int>> expected;
  bool placed;
};

// Event 23 on a board where user 7's pawn 0 stands on 10 and user 8's pawn 1 on 3.
TEST_F(MatchRejoinFixture, EventTwentyThreePutsThePawnsWhereItSays) {
  const std::vector<SyncCase> cases = {
      {"an empty list leaves the board", "[]", {{"7", 0, 10}, {"8", 1, 3}}, false},
      {"a user without a seat is skipped",
       R"([{"UserId":"9","Pos":1,"PawnData":[{"Index":0,"Position":5}]},
           {"UserId":"8","Pos":2,"PawnData":[{"Index":1,"Position":20}]}])",
       {{"8", 1, 20}},
       true},
      {"a pawn named twice stands where it was named first",
       R"([{"UserId":"7","Pos":0,"PawnData":[{"Index":0,"Position":30},{"Index":0,"Position":12}]},
           {"UserId":"7","Pos":0,"PawnData":[{"Index":0,"Position":40}]}])",
       {{"7", 0, 30}},
       true},
      {"a yard pawn goes home, two on one cell share it",
       R"([{"UserId":"7","Pos":0,"PawnData":[{"Index":2,"Position":13},{"Index":0,"Position":-1},
                                             {"Index":1,"Position":13}]}])",
       {{"7", 0, -1}, {"7", 1, 13}, {"7", 2, 13}},
       true},
  };
  for (const SyncCase& test : cases) {
    SCOPED_TRACE(test.name);
    LGameController& match = Joined();
    LPlayerData mine;
    mine.UserId = "7";
    mine.state = PlayerState::ACTIVE;
    mine.PawnData = {{0, 10}, {1, -1}, {2, -1}, {3, -1}};
    LPlayerData other = mine;
    other.UserId = "8";
    other.Pos = 2;
    other.PawnData = {{0, -1}, {1, 3}, {2, -1}, {3, -1}};
    match.SetPlayersData({mine, other});
    harness_.Seconds(LGameController::kSortDelay + 0.1);

    match.SyncGameData(*engine::json::Read<std::vector<SyncGameDataModel>>(test.list));
    EXPECT_EQ(harness_.IsActive(kSyncLoader), test.placed) << "shown until the sort when a pawn was placed";
    harness_.Seconds(LGameController::kSyncSortDelay + 0.05);
    EXPECT_FALSE(harness_.IsActive(kSyncLoader));
    for (const auto& [user, index, position] : test.expected) {
      board::Pawn& pawn = PawnOf(match, user, index);
      EXPECT_EQ(pawn.Position(), position) << "user " << user << " pawn " << index;
      // The pawn is in its cell's list, and in no other cell's.
      std::set<board::Cell*> keeping;
      for (const std::string& owner : {std::string("7"), std::string("8")}) {
        for (board::Cell* cell : PathOf(match, owner)) {
          const std::vector<board::Pawn*> pawns = cell->PawnList();
          if (std::find(pawns.begin(), pawns.end(), &pawn) != pawns.end()) {
            keeping.insert(cell);
          }
        }
      }
      EXPECT_EQ(keeping, position < 0 ? std::set<board::Cell*>{}
                                      : std::set<board::Cell*>{PathOf(match, user)[position]})
          << "user " << user << " pawn " << index;
    }
  }
  EXPECT_EQ(LogLinesWith("named again"), 2);
  EXPECT_EQ(LogLinesWith("no seat for user \"9\""), 1);
}

}  // namespace
}  // namespace ludo
