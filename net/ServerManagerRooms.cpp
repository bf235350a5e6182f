// SPDX-License-Identifier: MIT
// The manager's sends, held until the connection is up, and its rooms.
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/device/DeviceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "net/ServerManager.h"

namespace ludo {
namespace {

using engine::json::AsString;
using engine::json::EnumForm;
using engine::json::Json;
using engine::json::Text;

// Turns room and event requests into sends that survive a connection that is not up yet. A request
// stores its reply callback where it has one, then hands a lambda to SendWhenAlive, which queues
// it in pendingSends_ and flushes, opens or reconnects as the state requires. OnConnected flushes
// what is still held. Replies come back through the On... handlers at the end, which update
// ActiveRoom and run the stored callback. ConnectUser and RaiseAPI go around the queue.
constexpr std::string_view kTableInfo = "TableInfo";

// Room properties are texts, and std::to_string would turn a bool into "1" or "0".
std::string TrueFalse(bool value) {
  return value ? "True" : "False";
}

void LogFailedToConnect() {
  engine::LogError("ServerManager::Failed to connect server");
}

}  // namespace

// The send is queued even when the connection is up, so older sends keep their place. With A and B
// held and C arriving on a live connection, the flush runs A, B, C.
void ServerManager::SendWhenAlive(Callback send, Callback fail) {
  pendingSends_.push_back({std::move(send), std::move(fail)});
  // Without an address or a hub nothing can ever go out, so the whole queue fails, including sends
  // held earlier.
  if (ServerAddress().empty() || signalR == nullptr) {
    FailPendingSends();
    return;
  }
  // As IsAlive brings the connection up, without taking its callback slot.
  switch (ConnectionState()) {
    case HubState::Connected:
      FlushPendingSends();
      break;
    // In this case and the next the send stays queued; OnConnected flushes it when the connection
    // is up.
    case HubState::Closed:
      signalR->Open();
      break;
    default:
      signalR->Reconnect();
      break;
  }
}

// The queue is moved out before the first send runs, because a send may itself queue another and
// adding to a deque while looping over it invalidates the loop. A request made from inside a send
// starts on an empty queue and goes out at once if the connection is up.
void ServerManager::FlushPendingSends() {
  std::deque<PendingSend> sends = std::exchange(pendingSends_, {});
  for (PendingSend& pending : sends) {
    pending.send();
  }
}

// Empties the queue first for the same reason: a fail callback may ask for something again. The
// failure is logged once for each send, whether or not it has a callback.
void ServerManager::FailPendingSends() {
  std::deque<PendingSend> sends = std::exchange(pendingSends_, {});
  for (PendingSend& pending : sends) {
    LogFailedToConnect();
    if (pending.fail) {
      pending.fail();
    }
  }
}

std::string ServerManager::ProfileProperty() {
  std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // The property is sent even without a profile, as the JSON text null, so a reader finds the key
  // and a value it can parse.
  if (!profile) {
    engine::LogWarning("ServerManager: no profile is stored; the room property \"profile\" is null");
    return "null";
  }
  // The other players' clients read this: the secrets stay on the phone.
  profile->Pin = "";
  // Blanks the local copy only; the stored profile keeps both values. A new secret field in the
  // profile has to be blanked here too, as the whole record is written out.
  profile->Guid = "";
  return engine::json::Write(*profile, EnumForm::Number);
}

// The values are taken when this is called. The join methods call it before queuing, so a profile
// changed while the join is held does not show in the request.
SignalRConnection::TextMap ServerManager::PlayerProperties(bool IsNewJoiner) {
  return {
      {std::string(Constant::KEY_PROFILE), ProfileProperty()},
      {std::string(Constant::KEY_USER_HUD_DATA),
       engine::json::Write(PreferenceManager::GetHudData(), EnumForm::Number)},
      {std::string(Constant::KEY_IS_NEW_JOINER), TrueFalse(IsNewJoiner)},
  };
}

// The parameters hide the members of the same name, hence this-> on the left. The callbacks are
// stored before the request goes out, so the reply finds them in place.
void ServerManager::ConnectUser(std::string_view UserId, Callback OnUserConnect,
                                Callback OnUserConnectToFailed) {
  this->OnUserConnect = std::move(OnUserConnect);
  this->OnUserConnectToFailed = std::move(OnUserConnectToFailed);
  Actor actor;
  actor.UserId = std::string(UserId);
  actor.UserToken = PreferenceManager::GetUserToken();
  // Without a device manager the address keeps the Actor's default and the user connect still goes
  // out.
  if (const DeviceManager* device = DeviceManager::Instance()) {
    actor.IpAddress = device->IpAddress();
  }
  actor.DeviceId = ApplicationManager::GetDeviceId();
  // Sent directly and not queued, so the caller must have a connection. SwitchServer meets this by
  // calling from its connect callback.
  SignalRConnection::ConnectUser(actor);
}

void ServerManager::RaiseEvent(std::string_view method, Json data, std::int32_t actionCode,
                               RequestType requestType) {
  // The method name is copied into a string because the view may point at text that is gone by the
  // time a held send runs. ActiveRoom is read through this and not captured, so an event held
  // across a join goes to the room joined meanwhile.
  SendWhenAlive([this, method = std::string(method), data = std::move(data), actionCode, requestType] {
    SignalRConnection::RaiseEvent(ActiveRoom, method, data, actionCode, requestType);
  });
}

void ServerManager::RaiseEvent(const RoomInfo& roomInfo, std::string_view method, Json data,
                               RequestType requestType) {
  // Here the room is captured by value: the event goes to the room given, whatever ActiveRoom is
  // by then.
  SendWhenAlive([this, roomInfo, method = std::string(method), data = std::move(data), requestType] {
    SignalRConnection::RaiseEvent(roomInfo, method, data, 0, requestType);
  });
}

void ServerManager::RaiseGlobalEvent(const RoomInfo& roomInfo, std::string_view method, Json data,
                                     std::int32_t actionCode, RequestType requestType) {
  // Logged when asked for, not when sent, so a held event appears in the log before the connection
  // is up.
  engine::LogInfo("RaiseGlobalEvent::[" + std::string(method) + "]:" + engine::json::Dump(data) + ":Data::");
  SendWhenAlive(
      [this, roomInfo, method = std::string(method), data = std::move(data), actionCode, requestType] {
        SignalRConnection::RaiseGlobalEvent(roomInfo, method, data, actionCode, requestType);
      });
}

void ServerManager::PublicBrodcast(std::string_view method, Json data) {
  // As with events on the active room, the room is looked up when the send runs.
  SendWhenAlive([this, method = std::string(method), data = std::move(data)] {
    SignalRConnection::PublicBrodcast(ActiveRoom, method, data);
  });
}

void ServerManager::RaiseAPI(std::string method, Json data, std::string ApiUrl, std::int32_t ActionCode,
                             std::uint64_t requestNumber) {
  // The HTTP channel does not depend on the realtime connection, so this neither waits for it nor
  // opens it. The arguments are moved into the routine, which keeps running after this call
  // returns.
  StartRoutine(SignalRConnection::RaiseAPI(std::move(method), std::move(data), std::move(ApiUrl), ActionCode,
                                           requestNumber));
}

void ServerManager::JoinGame(const TableInfoModel& TableInfo, GameJoinMode gameJoinMode,
                             RoomCallback OnJoinedRoom, RoomFailureCallback OnJoinedRoomFailed,
                             bool IsPublicRoom) {
  // Replaced before the mode is looked at, so GameJoinMode::Join swaps the callbacks too although
  // it sends nothing.
  this->OnJoinedRoom = std::move(OnJoinedRoom);
  this->OnJoinedRoomFailed = std::move(OnJoinedRoomFailed);
  const std::string lobbyName = AsString(TableInfo.LobbyName);
  const std::string roomName = AsString(TableInfo.RoomName);
  RoomOptions options;
  options.MaxPlayers = TableInfo.MaxPlayer;
  options.PlayerTtl = TableInfo.PlayerTTL;
  options.EmptyRoomTtl = TableInfo.RoomTTL;
  // The whole table travels as one JSON text under a single key, beside the limits copied from it
  // above.
  options.CustomRoomProperties =
      TextMap{{std::string(kTableInfo), engine::json::Write(TableInfo, EnumForm::Number)}};
  options.PlayerProperties = PlayerProperties(TableInfo.IsNewJoiner);
  const Text plugin = TableInfo.Plugin;
  // Built now but logged inside the send, so the line marks the moment the request really goes
  // out.
  const std::string joinLog = ":::Plugin::" + AsString(plugin) + ":::Lobby::" + lobbyName +
                              ":::RoomName::" + roomName + ":::RoomOptions::" + engine::json::Write(options);
  switch (gameJoinMode) {
    case GameJoinMode::CreateAndJoin:
      SendWhenAlive([this, lobbyName, roomName, plugin, options, IsPublicRoom, joinLog] {
        engine::LogInfo("ServerManager::JoinOrCreateRoom" + joinLog);
        JoinOrCreateRoom(lobbyName, roomName, plugin, options, IsPublicRoom);
      });
      break;
    case GameJoinMode::RandomJoin:
      // A random join lets the server pick the room: it never names one.
      SendWhenAlive([this, lobbyName, plugin, options, IsPublicRoom, joinLog] {
        engine::LogInfo("ServerManager::JoinRandomRoom" + joinLog);
        JoinRandomRoom(lobbyName, std::nullopt, plugin, options, IsPublicRoom);
      });
      break;
    case GameJoinMode::Join:
      break;
  }
}

void ServerManager::JoinGame(const Text& LobbyId, const Text& RoomId, const Text& LobbyName,
                             const Text& RoomName, const Text& PluginName, bool IsNewJoiner,
                             RoomCallback OnJoinedRoom, RoomFailureCallback OnJoinedRoomFailed) {
  this->OnJoinedRoom = std::move(OnJoinedRoom);
  this->OnJoinedRoomFailed = std::move(OnJoinedRoomFailed);
  RoomOptions options;
  // Only the player properties are filled in; the other options keep the defaults of RoomOptions.
  options.PlayerProperties = PlayerProperties(IsNewJoiner);
  SendWhenAlive([this, LobbyId, RoomId, LobbyName, RoomName, PluginName, options] {
    // The order differs from this method's own parameters: the plugin comes third, ahead of the
    // two names. All five are Text, so the compiler would not notice a swap.
    JoinRoom(LobbyId, RoomId, PluginName, LobbyName, RoomName, options);
  });
}

void ServerManager::ReJoinRoom(const RoomInfo& roomInfo, RoomCallback OnJoinedRoom,
                               RoomFailureCallback OnJoinedRoomFailed) {
  this->OnJoinedRoom = std::move(OnJoinedRoom);
  this->OnJoinedRoomFailed = std::move(OnJoinedRoomFailed);
  SendWhenAlive(
      [this, roomInfo] {
        // Shown as the request goes out, so while the send is held the player still sees the
        // "Connecting" loader.
        dialogs::ShowLoader(Constant::MESSAGE_SYNCHRONIZING_GAME);
        SignalRConnection::ReJoinRoom(roomInfo.LobbyId, roomInfo.RoomId);
      },
      [this] {
        // Calls a copy, since the callback may start another join and so replace the member while
        // it is running.
        if (RoomFailureCallback failed = this->OnJoinedRoomFailed) {
          failed(std::nullopt);
        }
      });
}

// The log shows the ids at the time of the call, while the send reads them again. ActiveRoom is
// not cleared here but in OnLeaveRoom, so events of the room are still delivered until the server
// has answered.
void ServerManager::LeaveRoom(RoomCallback OnLeaveRoomResponse) {
  engine::LogInfo("ServerManager::Raise a Leave Request::::LobbyId:::" + AsString(ActiveRoom.LobbyId) +
                  "::::RoomId:::" + AsString(ActiveRoom.RoomId));
  this->OnLeaveRoomResponse = std::move(OnLeaveRoomResponse);
  SendWhenAlive([this] {
    SignalRConnection::LeaveRoom(ActiveRoom.LobbyId, ActiveRoom.RoomId,
                                 {{std::string(Constant::KEY_PROFILE), ProfileProperty()}});
  });
}

void ServerManager::LeaveRoom(const Text& LobbyId, const Text& RoomId, RoomCallback OnLeaveRoomResponse) {
  engine::LogInfo("ServerManager::Raise a Leave Request::::LobbyId:::" + AsString(LobbyId) +
                  "::::RoomId:::" + AsString(RoomId));
  this->OnLeaveRoomResponse = std::move(OnLeaveRoomResponse);
  // The ids are captured, but the profile is read when the send runs, unlike in the join methods.
  SendWhenAlive([this, LobbyId, RoomId] {
    SignalRConnection::LeaveRoom(LobbyId, RoomId, {{std::string(Constant::KEY_PROFILE), ProfileProperty()}});
  });
}

void ServerManager::SwitchRoom(const Text& LobbyId, const Text& RoomId, RoomCallback OnSwitchRoomResponse) {
  engine::LogInfo("ServerManager::SwitchRoom::::LobbyId:::" + AsString(LobbyId) +
                  "::::RoomId:::" + AsString(RoomId));
  // The callback runs from OnSwitchRoom, by which time ActiveRoom has been emptied.
  this->OnSwitchRoomResponse = std::move(OnSwitchRoomResponse);
  SendWhenAlive([this, LobbyId, RoomId] { SignalRConnection::SwitchRoom(LobbyId, RoomId); });
}

void ServerManager::OnRoomJoined(const RoomInfo& info) {
  engine::LogInfo("ServerManager::OnRoomJoined::::\n" + engine::Excerpt(engine::json::Write(info)));
  // Set before the callback runs, so that an event raised from it is addressed to the new room and
  // OnEventResponse already lets that room's events through.
  ActiveRoom = info;
  if (RoomCallback joined = OnJoinedRoom) {
    joined(info);
  }
}

// The ids are emptied before the callback, so a handler that starts a new join does not see the
// old room. The callback gets the server's record here, while a request that could not go out
// passes nothing.
void ServerManager::OnRoomJoinFailed(const RoomInfo& info) {
  ActiveRoom.LobbyId = "";
  ActiveRoom.RoomId = "";
  engine::LogInfo("ServerManager::OnRoomJoinFailed::::\n" + engine::Excerpt(engine::json::Write(info)));
  if (RoomFailureCallback failed = OnJoinedRoomFailed) {
    failed(info);
  }
}

// Leaves no active room behind: the ids stay empty until a joined reply sets them.
void ServerManager::OnSwitchRoom(const RoomInfo& info) {
  ActiveRoom.LobbyId = "";
  ActiveRoom.RoomId = "";
  engine::LogInfo("ServerManager::OnSwitchRoom::::\n" + engine::Excerpt(engine::json::Write(info)));
  if (RoomCallback switched = OnSwitchRoomResponse) {
    switched(info);
  }
}

void ServerManager::OnLeaveRoom(const RoomInfo& info) {
  engine::LogInfo("ServerManager::OnLeaveRoom::::\n" + engine::Excerpt(engine::json::Write(info)));
  ActiveRoom.LobbyId = "";
  ActiveRoom.RoomId = "";
  // Runs after the ids are emptied, so the callback must take the left room's ids from info and
  // not from ActiveRoom.
  if (RoomCallback left = OnLeaveRoomResponse) {
    left(info);
  }
}

// During a server switch this is the last step: the stored callback is the OnConnect given to
// SwitchServer.
void ServerManager::OnUserConnected(const LobbyInfo& info) {
  if (Callback connected = OnUserConnect) {
    connected();
  }
  engine::LogInfo("ServerManager::OnUserConnected:::::" + engine::Excerpt(engine::json::Write(info)));
}

// During a server switch the stored callback is the lambda from SwitchServer, which logs the time
// and passes the failure message to its caller.
void ServerManager::OnConnectUserFailed(const LobbyInfo& info) {
  if (Callback failed = OnUserConnectToFailed) {
    failed();
  }
  engine::LogInfo("ServerManager::OnConnectUserFailed:::::" + engine::Excerpt(engine::json::Write(info)));
}

}  // namespace ludo
