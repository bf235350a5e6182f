// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "match/rules/Rejoin.h"

namespace ludo {
namespace {

// Checks the rejoin rules with tables of hand-built states and ids: what a return to the
// foreground does, when a connected state leads to a reconnect, which room ids win and how synced
// seats turn into pawn placements. The rules are called as plain functions on values, so a row
// needs no connection or board behind it. Online builds the states whose first field is true; the
// local game rows use a default RejoinState instead.
RejoinState Online(bool joined, RejoinRoad road = RejoinRoad::None, bool leaving = false,
                   bool dropped = false) {
  return {true, joined, leaving, road, dropped};
}

// A leave or a road under way outranks the connection: joined with the hub down gives Reconnect,
// but the same row with a leave or the Foreground road gives Nothing.
TEST(RejoinRulesTest, AReturnFromTheBackgroundTakesOneRoadAtATime) {
  const struct {
    const char* name;
    RejoinState state;
    bool connected;
    ForegroundStep step;
  } cases[] = {
      {"joined, hub up", Online(true), true, ForegroundStep::SendFocus},
      {"joined, hub down", Online(true), false, ForegroundStep::Reconnect},
      {"never joined, hub up", Online(false), true, ForegroundStep::JoinAgain},
      {"never joined, hub down", Online(false), false, ForegroundStep::Nothing},
      {"a local game", RejoinState{}, true, ForegroundStep::Nothing},
      {"during a leave", Online(true, RejoinRoad::None, true), false, ForegroundStep::Nothing},
      {"a reconnected road under way", Online(true, RejoinRoad::Reconnected), true, ForegroundStep::Nothing},
      {"a foreground road under way", Online(true, RejoinRoad::Foreground), false, ForegroundStep::Nothing},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(PlanForeground(test.state, test.connected), test.step) << test.name;
  }
}

// The Foreground road holds the reconnect back until its connection drops: with dropped false the
// answer is false, with dropped true it is true.
TEST(RejoinRulesTest, TheConnectedStateReconnectsUnlessItIsTheForegroundRoadsOwn) {
  const struct {
    const char* name;
    RejoinState state;
    bool reconnect;
  } cases[] = {
      {"no road", Online(true), true},
      {"never joined: it joins", Online(false), true},
      {"a reconnected road under way starts over", Online(true, RejoinRoad::Reconnected), true},
      {"the foreground road's own connect", Online(true, RejoinRoad::Foreground), false},
      {"the foreground road's connection dropped", Online(true, RejoinRoad::Foreground, false, true), true},
      {"during a leave", Online(true, RejoinRoad::None, true), false},
      {"a local game", RejoinState{}, false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ShouldReconnect(test.state), test.reconnect) << test.name;
  }
}

TEST(RejoinRulesTest, TheTablesIdsWinWheneverTheyAreSet) {
  const RoomInfo last{std::nullopt, "L-last", "R-last"};
  const struct {
    engine::json::Text lobby;
    engine::json::Text room;
    const char* wantLobby;
    const char* wantRoom;
  } cases[] = {
      {"L-table", "R-table", "L-table", "R-table"},
      {std::nullopt, std::nullopt, "L-last", "R-last"},
      {"", "R-table", "L-last", "R-table"},
      {"L-table", "", "L-table", "R-last"},
  };
  // The two ids are decided separately: the third row expects L-last beside R-table, the fourth
  // L-table beside R-last.
  for (const auto& test : cases) {
    const RoomInfo room = RejoinRoom(test.lobby, test.room, last);
    EXPECT_EQ(room.LobbyId, test.wantLobby);
    EXPECT_EQ(room.RoomId, test.wantRoom);
  }
}

TEST(RejoinRulesTest, TheSyncPlanSortsEachSeatsPawnsAndPlacesEachPawnOnce) {
  // Pawn 3 is listed twice, on 20 and on 5; the expected placements keep the first entry.
  SyncGameDataModel mine{"7", 0, {{3, 20}, {1, -1}, {2, 20}, {3, 5}, {0, 8}}};
  // Seat 9 is not among the ids handed to PlanSync, so its pawn must not be placed.
  SyncGameDataModel stranger{"9", 1, {{0, 4}}};
  SyncGameDataModel again{"7", 0, {{1, 30}}};
  const SyncPlan plan = PlanSync({mine, stranger, again}, {"7", "8"});
  EXPECT_TRUE(plan.resetPaths);
  std::vector<std::pair<int, int>> placed;
  for (const SyncPlacement& placement : plan.placements) {
    EXPECT_EQ(placement.UserId, "7");
    placed.emplace_back(placement.Index, placement.Position);
  }
  // Sorted by position, with ties in the order received: pawns 3 and 2 both stand on 20, and 3 was
  // listed first.
  EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{1, -1}, {0, 8}, {3, 20}, {2, 20}}));
  // The three left out are pawn 3's second entry, seat 9 and the repeated seat 7.
  EXPECT_EQ(plan.dropped.size(), 3u);

  const SyncPlan empty = PlanSync({}, {"7"});
  EXPECT_FALSE(empty.resetPaths);
  EXPECT_TRUE(empty.placements.empty());
}

}  // namespace
}  // namespace ludo
