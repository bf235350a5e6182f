// SPDX-License-Identifier: MIT
// What the match does when it leaves, comes back from the background or hears the hub connected again, and
// how event 23 puts the pawns back: plain data (state in, a step or a plan out). The match controller keeps
// the state and applies the steps to the server link and the widgets.
//
// Roads back into a room: the foreground road (the app resumed with the hub down: disconnect, connect,
// user connect, rejoin) and the reconnected road (the hub reached Connected: user connect, rejoin). One is
// under way at a time; a successful rejoin on either ends with event 16, so the server sends 23. Once a
// leave (or a way back to the lobby) has started, nothing re-joins.
#pragma once

#include <string>
#include <vector>

#include "match/MatchEventModels.h"
#include "net/HubModels.h"

namespace ludo {

enum class RejoinRoad {
  None,
  // Started by the return to the foreground; the Connected state its own connect raises is its own.
  Foreground,
  // Started by the hub's Connected state.
  Reconnected,
};

struct RejoinState {
  // ONLINE or PRIVATE: only server-driven games re-join.
  bool online = false;
  // The room was joined once (IsCanReJoinGame).
  bool joined = false;
  // A leave or a way back to the lobby has started.
  bool leaving = false;
  RejoinRoad road = RejoinRoad::None;
  // The foreground road's connect came back and the hub left Connected after that: its replies are lost,
  // and the next Connected state is a new one.
  bool roadDropped = false;
};

enum class ForegroundStep {
  Nothing,
  // Event 16 on the connection as it is.
  SendFocus,
  // The foreground road.
  Reconnect,
  // The room was never joined: join it now.
  JoinAgain,
};
// On a return to the foreground, given whether the hub is Connected.
ForegroundStep PlanForeground(const RejoinState& state, bool hubConnected);

// On the hub's Connected state: true starts the reconnected road (a user connect, then the rejoin, or the
// join when the room was never joined). Not for local games, during a leave, or for the Connected state of
// the foreground road's own connect.
bool ShouldReconnect(const RejoinState& state);

// The room a rejoin asks for: each id the table's when it is set (neither null nor empty), else the last
// join's.
RoomInfo RejoinRoom(const engine::json::Text& tableLobbyId, const engine::json::Text& tableRoomId,
                    const RoomInfo& current);

// One pawn datum of event 23 to apply: the seat's user, the pawn's number in its seat, the path index
// (-1 the yard).
struct SyncPlacement {
  std::string UserId;
  int Index = 0;
  int Position = -1;
};

struct SyncPlan {
  // The list held an entry: every path forgets its pawns first.
  bool resetPaths = false;
  // In the order to apply: entries in list order, each entry's pawns by Position (stable).
  std::vector<SyncPlacement> placements;
  // Why an entry or datum was left out, one line each, for the log.
  std::vector<std::string> dropped;
};

// Entries of users without a seat (`seated`: the seated users' ids) are left out; a pawn named again for
// a seat (in the same entry or a later one) is placed once, from its first datum in list order.
SyncPlan PlanSync(const std::vector<SyncGameDataModel>& list, const std::vector<std::string>& seated);

}  // namespace ludo
