// SPDX-License-Identifier: MIT
// The one game-server manager, reached through ServerManager::Instance: the realtime client with what the
// screens need on top. It connects with a network check (the "Tips" dialog without a network), connects
// the user, joins, re-joins, leaves and switches rooms, moves to another game server and back, sends remote
// calls, match events, global events and broadcasts on the active room, and hands every envelope that
// arrives to the one consumer registered for its kind. It answers the server's screen query (global event
// 200) by itself, and shows the "Connecting" loader and the connection toasts. The loader shows on every
// state other than Connected and goes when the state becomes Connected (a server switch leaves it to the
// switch's caller), before ConnectionStateChanged is raised. Build it with
// BuildServerManager from the first screen; its object is kept across screen loads.
//
// Lifecycle:
//   OnEnable   Instance = this; keeps its top-most parent across screens; the base's enabling step (keys
//              copied, connection made, SignalRConnection.h); subscribes to InternetStateChange,
//              EventResponse, BrodcastResponse and GlobalEventResponse, to ApplicationManager::
//              OfflineModeChanged (SetIsOfflineMode) and to PreferenceManager::ContactUsDataStored (the API
//              channel then points at TournamentAPIURL).
//   OnDisable  ends those subscriptions; this replaces the base's step, so the connection stays bound.
//
// Sending: every send but the user connect waits for the connection. Sends made while it is coming up are
// held in the order they were made and all go out, in that order, once it is up (after the success
// callback of whoever connected it). They are kept across closes and reconnects until a connect succeeds;
// offline mode drops them; with no server address they fail at once. Connect and IsAlive keep their one
// pending callback slot for their own callers; the held sends never take that slot.
//
// Routing of EventResponse by Type: API to _APIResponse; EVENT to _EventResponse when its RoomId is the
// active room's; RPC to _RpcResponse whatever its room; GLOBAL and anything else dropped. Broadcasts go to
// _BrodcastResponse unless their RoomId is set and names another room. A kind without a consumer is
// dropped. Every consumer slot and reply callback holds one callback: a new request replaces it and it is
// not emptied when it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "core/models/TableInfoModel.h"
#include "engine/json/Record.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "net/HubModels.h"
#include "net/SignalRConnection.h"

namespace ludo {

// The record of the server's screen query.
struct PlayerAppScreen {
  engine::json::Text UserId;
  std::int32_t Pos = 0;
  engine::json::Text AppScreen;
  engine::json::Text LobbyId;
  engine::json::Text RoomId;
  ENGINE_RECORD(UserId, Pos, AppScreen, LobbyId, RoomId)
};

class ServerManager final : public SignalRConnection {
 public:
  using EnvelopeCallback = std::function<void(const BaseDataModel&)>;
  using BroadcastCallback = std::function<void(const BroadcastDataModel&)>;
  using RoomCallback = std::function<void(const RoomInfo&)>;
  // The server's record, or nothing when the request could not go out.
  using RoomFailureCallback = std::function<void(const std::optional<RoomInfo>&)>;

  // The live manager; empty before it first became active.
  inline static engine::Ref<ServerManager> Instance;

  // Configuration beyond the base's, set before it becomes active.
  // The HTTP API channel's address once the contact data are stored.
  std::string TournamentAPIURL;
  // The hosts a game server named by a table may be at; empty means the configured server's host.
  std::vector<std::string> AllowedServerHosts;

  // A server switch is under way: no close toast, no network toast or loader, no base state handling (so
  // no ConnectionStateChanged and no reconnect timer) until the next successful connect.
  bool IsSwitchingServer = false;
  Callback OnUserConnect;
  Callback OnUserConnectToFailed;
  EnvelopeCallback _RpcResponse;
  EnvelopeCallback _EventResponse;
  BroadcastCallback _BrodcastResponse;
  EnvelopeCallback _APIResponse;
  RoomCallback OnJoinedRoom;
  RoomFailureCallback OnJoinedRoomFailed;
  // The room in play: the server's ids from the joined reply, cleared by a leave, switch or failed join.
  RoomInfo ActiveRoom;
  RoomCallback OnLeaveRoomResponse;
  RoomCallback OnSwitchRoomResponse;

  // Logs the state and address. With a network: the loader "Connecting" and the base Connect. Without:
  // the "Tips" dialog with "Please check internet connection!", whose "Reconnect" runs this again with the
  // same callbacks; nothing else happens until then. The loader goes when the connection comes up; when it
  // already was up, hiding it is the caller's business.
  void Connect(Callback OnConnected, FailureCallback OnFailedToConnect);
  void Disconnect(Callback OnDisconnected) override;
  // Moves to the game server at `serverAddress`, or back to the configured one (IsDefault), then connects
  // (with the network check) and connects the stored profile's user; OnConnect when the user is connected.
  // A failed connect or user connect calls FailedToConnect("ConnectUser failed on GameServer!"). An address
  // whose host is not allowed is refused the same way, at once, without switching.
  void SwitchServer(bool IsDefault, std::string serverAddress, Callback OnConnect,
                    FailureCallback FailedToConnect);
  // Stores both callbacks and sends the user connect with the stored user token, the public address, the
  // device id, Lat and Long 0. It does not check the connection first.
  void ConnectUser(std::string_view UserId, Callback OnUserConnect, Callback OnUserConnectToFailed);

  // An envelope on the active room (its ids as they are when it goes out).
  void RaiseEvent(std::string_view method, engine::json::Json data, std::int32_t actionCode,
                  RequestType requestType);
  // The same on a given room, ActionCode 0.
  void RaiseEvent(const RoomInfo& roomInfo, std::string_view method, engine::json::Json data,
                  RequestType requestType);
  // Logs the method and data, then a global envelope once the connection is up.
  void RaiseGlobalEvent(const RoomInfo& roomInfo, std::string_view method, engine::json::Json data,
                        std::int32_t actionCode, RequestType requestType) override;
  // A broadcast on the active room (chat, emoji).
  void PublicBrodcast(std::string_view method, engine::json::Json data);
  // Starts the HTTP API routine on this component; the reply comes as an API envelope to _APIResponse.
  void RaiseAPI(std::string method, engine::json::Json data, std::string ApiUrl = {},
                std::int32_t ActionCode = 0, std::uint64_t requestNumber = 0);

  // Join by table: CreateAndJoin sends join-or-create, RandomJoin a random join without a room name, Join
  // nothing. The room options carry the table ("TableInfo") and the player properties "profile" (the
  // stored profile without its PIN and Guid), "HudData" and "IsNewJoiner".
  void JoinGame(const TableInfoModel& TableInfo, GameJoinMode gameJoinMode, RoomCallback OnJoinedRoom,
                RoomFailureCallback OnJoinedRoomFailed, bool IsPublicRoom);
  // Join a known room by its ids, with the player properties only.
  void JoinGame(const engine::json::Text& LobbyId, const engine::json::Text& RoomId,
                const engine::json::Text& LobbyName, const engine::json::Text& RoomName,
                const engine::json::Text& PluginName, bool IsNewJoiner, RoomCallback OnJoinedRoom,
                RoomFailureCallback OnJoinedRoomFailed);
  // Shows the loader "Synchronizing game data" and sends the re-join when the connection is up; when the
  // request cannot go out, OnJoinedRoomFailed hears nothing (no room).
  void ReJoinRoom(const RoomInfo& roomInfo, RoomCallback OnJoinedRoom,
                  RoomFailureCallback OnJoinedRoomFailed);
  // Leaves the active room (its ids as they are when the request goes out), sending the profile without
  // its PIN and Guid as "PlayerInfo".
  void LeaveRoom(RoomCallback OnLeaveRoomResponse);
  void LeaveRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId,
                 RoomCallback OnLeaveRoomResponse);
  void SwitchRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId,
                  RoomCallback OnSwitchRoomResponse);

  void AttachRpc(EnvelopeCallback callback) { _RpcResponse = std::move(callback); }
  void AttachEvent(EnvelopeCallback callback) { _EventResponse = std::move(callback); }
  void AttachPublicBrodcast(BroadcastCallback callback) { _BrodcastResponse = std::move(callback); }
  void AttachApi(EnvelopeCallback callback) { _APIResponse = std::move(callback); }
  void DetachRpc() { _RpcResponse = nullptr; }
  void DetachPublicBrodcast() { _BrodcastResponse = nullptr; }
  // Clears both the event and the broadcast consumer.
  void DetachEvent();
  void ClearCashe() { ClearBuffer(); }
  void SetApiBaseUrl(std::string url) { APIBaseURL = std::move(url); }
  // Keeps the top-most parent of `child` across screen loads.
  static void DontDestroyChildOnLoad(engine::Object& child) { child.KeepAcrossScreens(); }
  // The GlobalEventCode member's name, or the number when no member has it.
  static std::string GetEventName(int code);

  // Sends held until the connection is up.
  std::size_t PendingSendCount() const { return pendingSends_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnConnected() override;
  void OnClosed() override;
  void OnReconnecting() override {}
  void OnReconnected() override;
  void OnStateChanged(HubState oldState, HubState newState) override;
  void OnUserConnected(const LobbyInfo& info) override;
  void OnConnectUserFailed(const LobbyInfo& info) override;
  void OnRoomJoined(const RoomInfo& info) override;
  void OnRoomJoinFailed(const RoomInfo& info) override;
  void OnSwitchRoom(const RoomInfo& info) override;
  void OnLeaveRoom(const RoomInfo& info) override;

 private:
  struct PendingSend {
    Callback send;
    // Runs when the request cannot go out (no server address); empty: only logged.
    Callback fail;
  };

  // Holds the send and brings the connection up, or sends at once when it is up.
  void SendWhenAlive(Callback send, Callback fail = {});
  void FlushPendingSends();
  void FailPendingSends();
  // The "profile" room property: the stored profile without its PIN and Guid.
  static std::string ProfileProperty();
  static SignalRConnection::TextMap PlayerProperties(bool IsNewJoiner);
  bool IsAllowedServer(std::string_view address) const;

  void OnInternetStateChange(InternetState state);
  void OnEventResponse(const BaseDataModel& envelope);
  void OnBrodcastResponse(const BroadcastDataModel& broadcast);
  void OnGlobalEventResponse(const BaseDataModel& envelope);
  void OnOfflineModeChanged(bool offline);
  void OnContactUsDataStored();

  std::deque<PendingSend> pendingSends_;
  std::vector<engine::Subscription> subscriptions_;
};

// Makes the kept object "ServerManager" with the manager configured from the settings (the server
// address, IsAllowHttp, the API address, both keys, the brand name, the tournament API address and the
// allowed game-server hosts); the live manager when there is one.
ServerManager& BuildServerManager(const Settings& settings);

}  // namespace ludo
