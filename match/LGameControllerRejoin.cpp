// SPDX-License-Identifier: MIT
// The leave, the return to the foreground, the hub connected again, and the rejoins of both roads.
#include <string>
#include <utility>

#include "core/Constant.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "match/LEventController.h"
#include "match/LGameController.h"
#include "match/wait/ButtonReady.h"
#include "net/ServerManager.h"

namespace ludo {

using engine::hub::ConnectionState;

// A copy of the flags, from which PlanForeground and ShouldReconnect decide. A new flag that
// should influence either choice has to be filled in here.
RejoinState LGameController::GetRejoinState() const {
  RejoinState state;
  state.online = IsOnlineGame();
  state.joined = IsCanReJoinGame;
  state.leaving = leaving_;
  state.road = road_;
  state.roadDropped = roadDropped_;
  return state;
}

// --- leave -----------------------------------------------------------------------------------------------

void LGameController::LeavePlayerResponse() {
  // A local game has no room to leave on the server, so it skips the request, the loader and the
  // leaving_ flag.
  if (IsLocalGame()) {
    BackToLobby();
    return;
  }
  if (leaving_) {
    Debug("LeavePlayerResponse: a leave is already under way");
    return;
  }
  // Set before anything is sent, so a repeated call stops at the check above. Starting the empty
  // road next outdates the callbacks of a rejoin still under way, which could otherwise pull the
  // player back into the match.
  leaving_ = true;
  BeginRoad(RejoinRoad::None);
  dialogs::ShowLoader(Constant::MESSAGE_LOADING_EXIT_TO_LOBBY);
  ServerManager* server = ServerManager::Instance.Get();
  // With no one to ask, the leave counts as answered at once.
  if (server == nullptr) {
    OnLeaveRoomReply();
    return;
  }
  // A lost reply must not keep the player on the loader for good.
  Invoke(
      kLeaveRoomTimeout, kLeaveRoomWait,
      [this] {
        engine::LogWarning("LGameController::no answer to the leave in " +
                           std::to_string(static_cast<int>(kLeaveRoomWait)) + " s: back to the lobby");
        OnLeaveRoomReply();
      },
      engine::TimeSource::Real);
  // Sent after the timeout is armed: a reply that came straight back would otherwise find no timer
  // to cancel, and the timer would be started after the leave was done. The reply's content is not
  // used, only its arrival.
  server->LeaveRoom([self = engine::Ref<LGameController>(this)](const RoomInfo&) {
    if (LGameController* alive = self.Get()) {
      alive->OnLeaveRoomReply();
    }
  });
}

void LGameController::OnLeaveRoomReply() {
  // The reply, the timeout, a closed hub and a missing server all end here. The first one wins and
  // the later ones must do nothing, or the way to the lobby would start twice.
  if (leaveDone_) {
    return;
  }
  leaveDone_ = true;
  CancelInvoke(kLeaveRoomTimeout);
  ludo::SetActive(BtnReady, false);
  LeaveToLobby();
}

void LGameController::LeaveToLobby() {
  // Set here as well because FailToLobby comes this way without LeavePlayerResponse, and a hub
  // that connects meanwhile must see that the match is being left.
  leaving_ = true;
  BeginRoad(RejoinRoad::None);
  InitDefaultServer(engine::BindWeak(this, &LGameController::BackToLobby));
}

// The common end of a road that failed. It sends no leave request and goes straight to the lobby
// steps.
void LGameController::FailToLobby(std::string_view why) {
  engine::LogWarning("LGameController::" + std::string(why) + ": back to the lobby");
  dialogs::ShowLoader(Constant::MESSAGE_LOADING_DATA);
  LeaveToLobby();
}

// --- the two roads ---------------------------------------------------------------------------------------

int LGameController::BeginRoad(RejoinRoad road) {
  road_ = road;
  roadConnected_ = false;
  roadDropped_ = false;
  // The new number outdates every callback that carries an older one. If the foreground road got 5
  // and a reconnect then gets 6, a late answer to 5 is dropped at its IsCurrentRoad check.
  return ++roadGeneration_;
}

void LGameController::OnApplicationForground() {
  IsAppFromBackground = true;
  ServerManager* server = ServerManager::Instance.Get();
  // A missing server manager counts as not connected.
  const bool connected = server != nullptr && server->ConnectionState() == ConnectionState::Connected;
  const ForegroundStep step = PlanForeground(GetRejoinState(), connected);
  Debug("OnApplicationForground::IsCanReJoinGame:::" + std::string(IsCanReJoinGame ? "True" : "False") +
        "::Step:::" + std::to_string(static_cast<int>(step)));
  // Only Reconnect leaves the switch and goes on to the code below; the other steps are finished
  // inside their case.
  switch (step) {
    case ForegroundStep::Nothing:
      return;
    case ForegroundStep::JoinAgain:
      InitGameJoin();
      return;
    case ForegroundStep::SendFocus:
      ResetActiveTurn();
      if (LEventController* channel = LEventController::Instance.Get()) {
        channel->OnApplicationForground();
      }
      return;
    case ForegroundStep::Reconnect:
      break;
  }
  dialogs::ShowLoader("");
  ResetActiveTurn();
  // Begun before the disconnect, so the state changes this causes are already seen as belonging to
  // the foreground road. The ShowLoader and turn reset above come first because the answers arrive
  // later.
  const int generation = BeginRoad(RejoinRoad::Foreground);
  const engine::Ref<LGameController> self(this);
  server->Disconnect([self, generation] {
    LGameController* alive = self.Get();
    // Fetched again instead of captured, since the manager may have gone by the time the
    // disconnect is reported.
    ServerManager* link = ServerManager::Instance.Get();
    if (alive == nullptr || link == nullptr || !alive->IsCurrentRoad(generation)) {
      return;
    }
    link->Connect(
        [self, generation] {
          LGameController* match = self.Get();
          if (match != nullptr && match->IsCurrentRoad(generation)) {
            // From here on a lost connection is a real drop. Before this point OnStateChanged
            // ignores it, because the road disconnects on purpose.
            match->roadConnected_ = true;
            match->ConnectUserThenRejoin(generation);
          }
        },
        [self, generation](std::string_view error) {
          LGameController* match = self.Get();
          if (match != nullptr && match->IsCurrentRoad(generation)) {
            match->FailToLobby("connect failed: " + engine::Excerpt(error));
          }
        });
  });
}

// Handles the hub's state changes in two halves: any state but Connected can end a leave or mark
// the road as dropped, while Connected may start a rejoin. The previous state is not used.
void LGameController::OnStateChanged(const engine::hub::HubConnection&, ConnectionState,
                                     ConnectionState newState) {
  if (newState != ConnectionState::Connected) {
    // Only Closed ends the leave early; in other unconnected states the reply or the timeout is
    // still awaited.
    if (leaving_ && !leaveDone_ && newState == ConnectionState::Closed) {
      // The leave's reply will not come on a closed hub.
      engine::LogWarning("LGameController::the hub closed during the leave");
      OnLeaveRoomReply();
      return;
    }
    // Remembered for the next Connected event, where ShouldReconnect gets it through
    // GetRejoinState and can tell a second connection from the road's own first one.
    if (road_ == RejoinRoad::Foreground && roadConnected_) {
      roadDropped_ = true;
    }
    return;
  }
  // The foreground road rejoins from its own connect callback, so its Connected event must not
  // start a second rejoin beside it.
  if (!ShouldReconnect(GetRejoinState())) {
    if (IsOnlineGame()) {
      Debug(leaving_ ? "OnStateChanged::Connected during a leave: no rejoin"
                     : "OnStateChanged::Connected by the foreground road's own connect");
    }
    return;
  }
  OnReconnectedToServer();
}

void LGameController::OnReconnectedToServer() {
  if (!IsOnlineGame()) {
    return;
  }
  Debug("OnReconnectedToServer::IsCanReJoinGame:::" + std::string(IsCanReJoinGame ? "True" : "False"));
  // Before the first join there is no match on screen to cover and no turn to reset, yet the user
  // still has to be connected again below.
  if (IsCanReJoinGame) {
    dialogs::ShowLoader("");
    ResetActiveTurn();
  }
  // Starting a new road takes over from one in progress, whose pending answers are then ignored.
  ConnectUserThenRejoin(BeginRoad(RejoinRoad::Reconnected));
}

// Both roads meet here once the hub is connected: first the user, then the room. The generation is
// passed along so that each answer can check that its road is still the current one.
void LGameController::ConnectUserThenRejoin(int generation) {
  ServerManager* server = ServerManager::Instance.Get();
  if (server == nullptr) {
    FailToLobby("no server link");
    return;
  }
  const engine::Ref<LGameController> self(this);
  server->ConnectUser(
      engine::json::AsString(UserProfile.UserId),
      [self, generation] {
        LGameController* alive = self.Get();
        if (alive == nullptr || !alive->IsCurrentRoad(generation)) {
          return;
        }
        alive->Debug("OnUserConnected");
        // The player never got into a room, so there is nothing to rejoin and the ordinary join
        // starts instead. The road is closed first, so that later connection events are not taken
        // for part of it.
        if (!alive->IsCanReJoinGame) {
          alive->road_ = RejoinRoad::None;
          alive->InitGameJoin();
          return;
        }
        alive->RejoinRoomOf(generation);
      },
      [self, generation] {
        LGameController* alive = self.Get();
        if (alive != nullptr && alive->IsCurrentRoad(generation)) {
          alive->FailToLobby("user connect failed");
        }
      });
}

void LGameController::RejoinRoomOf(int generation) {
  ServerManager* server = ServerManager::Instance.Get();
  if (server == nullptr) {
    FailToLobby("no server link");
    return;
  }
  const RoomInfo room = RejoinRoom(tableInfo.LobbyId, tableInfo.RoomId, CurrentRoomInfo);
  // The event channel gets the same room as the request, and gets it before the request is sent.
  if (LEventController* channel = LEventController::Instance.Get()) {
    channel->SetActiveRoom(room);
  }
  const engine::Ref<LGameController> self(this);
  server->ReJoinRoom(
      room,
      [self, generation](const RoomInfo& joined) {
        LGameController* alive = self.Get();
        if (alive == nullptr || !alive->IsCurrentRoad(generation)) {
          return;
        }
        // The rejoin is complete, so the road closes before the match goes on; a later loss of
        // connection then starts a road of its own.
        alive->road_ = RejoinRoad::None;
        alive->OnReJoinGame(joined);
        alive->Debug("OnReJoinGame::LobbyId:::" + engine::json::AsString(alive->CurrentRoomInfo.LobbyId) +
                     "::RoomId:::" + engine::json::AsString(alive->CurrentRoomInfo.RoomId));
        // Either road: event 16 asks for the match as it stands, which the server answers with 23.
        if (LEventController* channel = LEventController::Instance.Get()) {
          channel->OnApplicationForground();
        }
      },
      [self, generation](const std::optional<RoomInfo>& reply) {
        // An empty reply means the request never went out and is logged as "not sent"; otherwise
        // the server's message gives the reason.
        LGameController* alive = self.Get();
        if (alive != nullptr && alive->IsCurrentRoad(generation)) {
          alive->FailToLobby("rejoin failed: " + engine::Excerpt(reply ? engine::json::AsString(reply->Msg)
                                                                       : std::string("not sent")));
        }
      });
}

// Takes over just the two ids; whatever else CurrentRoomInfo holds stays as it was.
void LGameController::OnReJoinGame(const RoomInfo& roomInfo) {
  CurrentRoomInfo.LobbyId = roomInfo.LobbyId;
  CurrentRoomInfo.RoomId = roomInfo.RoomId;
}

}  // namespace ludo
