// SPDX-License-Identifier: MIT
#include "match/rules/Rejoin.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/json/Codec.h"

namespace ludo {
namespace {

bool IsSet(const engine::json::Text& id) {
  return id && !id->empty();
}

}  // namespace

ForegroundStep PlanForeground(const RejoinState& state, bool hubConnected) {
  // A road under way ends with event 16 by itself; a second would send a second user connect and rejoin
  // into the same callback slots.
  if (!state.online || state.leaving || state.road != RejoinRoad::None) {
    return ForegroundStep::Nothing;
  }
  if (state.joined) {
    return hubConnected ? ForegroundStep::SendFocus : ForegroundStep::Reconnect;
  }
  // Not joined and not connected: the Connected state will join.
  return hubConnected ? ForegroundStep::JoinAgain : ForegroundStep::Nothing;
}

bool ShouldReconnect(const RejoinState& state) {
  if (!state.online || state.leaving) {
    return false;
  }
  // Whether it is heard before or after the connect's own callback, the foreground road's Connected state
  // is the road's.
  return state.road != RejoinRoad::Foreground || state.roadDropped;
}

RoomInfo RejoinRoom(const engine::json::Text& tableLobbyId, const engine::json::Text& tableRoomId,
                    const RoomInfo& current) {
  RoomInfo room;
  room.LobbyId = IsSet(tableLobbyId) ? tableLobbyId : current.LobbyId;
  room.RoomId = IsSet(tableRoomId) ? tableRoomId : current.RoomId;
  return room;
}

SyncPlan PlanSync(const std::vector<SyncGameDataModel>& list, const std::vector<std::string>& seated) {
  SyncPlan plan;
  plan.resetPaths = !list.empty();
  std::set<std::pair<std::string, int>> named;
  for (const SyncGameDataModel& entry : list) {
    const std::string& user = engine::json::AsString(entry.UserId);
    if (std::find(seated.begin(), seated.end(), user) == seated.end()) {
      plan.dropped.push_back("no seat for user \"" + user + "\"");
      continue;
    }
    // A pawn placed twice would stay in the first cell's list while it stands on the second.
    std::vector<LPawnDataModel> pawns;
    for (const LPawnDataModel& pawn : entry.PawnData) {
      if (named.insert({user, pawn.Index}).second) {
        pawns.push_back(pawn);
      } else {
        plan.dropped.push_back("pawn " + std::to_string(pawn.Index) + " of user \"" + user +
                               "\" named again, at " + std::to_string(pawn.Position));
      }
    }
    std::stable_sort(pawns.begin(), pawns.end(), [](const LPawnDataModel& a, const LPawnDataModel& b) {
      return a.Position < b.Position;
    });
    for (const LPawnDataModel& pawn : pawns) {
      plan.placements.push_back({user, pawn.Index, pawn.Position});
    }
  }
  return plan;
}

}  // namespace ludo
