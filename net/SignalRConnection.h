// SPDX-License-Identifier: MIT
// The realtime client of the game server: a component that owns the one connection to the hub "Event" of
// the classic SignalR protocol (engine/hub/HubConnection.h), opens, checks and closes it, watches the
// network each frame, reconnects by itself after a close and can be put in an offline mode that leaves the
// server alone. It also carries the hub's messages both ways, every argument the Base64 cipher of a JSON
// record under Quillet::Constant::GameServerKey(), and the HTTP API channel under
// Quillet::Constant::APIKey(). ServerManager derives from it.
//
// Lifecycle:
//   OnEnable   copies APIBaseURL, APIKey, GameServerKey and BrandName, without surrounding blanks, into
//              Quillet::Constant, then ConfigureServer(ServerAddress()): the connection is made, not opened.
//   Update     the network watch (not in offline mode): when the network goes, "InternetConnectionToast"
//              raises InternetStateChange(Disconnect) after 0.5 s and every 5 s while it stays away (nothing
//              while offline mode is on); when it comes back, InternetStateChange(Connect) once.
//   OnDisable  ResetAttechEvents (ServerManager replaces this step).
//   A change to Closed starts "OnCloseReconnect" (after 1 s, then every 5 s; any other state cancels it),
//   which reconnects unless the network is away or offline mode is on. In offline mode state changes raise
//   nothing and start nothing.
//
// Callback slots: one pending success and one failure callback (Connect, IsAlive) and one disconnect
// callback; a new request replaces the previous caller's, and each runs at most once. The connection's
// notifications and server calls arrive in a frame on the main thread, never inside a call made here.
//
// Bad input from the server (a missing or non-text argument, a text that does not decipher, JSON that is
// not the record) is logged and dropped. Keys and secrets never go into a log line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/hub/HubConnection.h"
#include "engine/json/Enum.h"
#include "engine/json/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "net/HubModels.h"

namespace ludo {

ENGINE_ENUM(InternetState, int, Connect = 0, Disconnect = 1)

class SignalRConnection : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using FailureCallback = std::function<void(std::string_view message)>;
  using TextMap = std::map<std::string, std::string>;
  using HubState = engine::hub::ConnectionState;

  static constexpr std::string_view kInternetConnectionToast = "InternetConnectionToast";
  static constexpr std::string_view kOnCloseReconnect = "OnCloseReconnect";

  // Shared by every instance. The first three carry what the server sends (ServerManager listens).
  inline static engine::Event<const BaseDataModel&> EventResponse;
  inline static engine::Event<const BroadcastDataModel&> BrodcastResponse;
  inline static engine::Event<const BaseDataModel&> GlobalEventResponse;
  inline static engine::Event<InternetState> InternetStateChange;
  inline static engine::Event<> ReconnectedToServer;
  // (the connection, old state, new state).
  inline static engine::Event<const engine::hub::HubConnection&, HubState, HubState> ConnectionStateChanged;

  // Configuration, set on the object before it becomes active: deployment settings. The keys are secret.
  std::string BrandName;
  // Host and port of the game server.
  std::string serverAddress;
  // Puts "http://" in front of an address that has no scheme.
  bool IsAllowHttp = true;
  // The HTTP API channel's address.
  std::string APIBaseURL;
  std::string APIKey;
  std::string GameServerKey;

  // serverAddress without surrounding blanks.
  std::string ServerAddress() const;
  // Stores and logs a new address; the connection is not made again.
  void SetServerAddress(std::string value);
  // On: closes the connection (Disconnect). Off: only clears the flag; the next Connect or IsAlive opens.
  void SetIsOfflineMode(bool value);
  bool IsOfflineMode() const { return _IsOfflineMode; }
  // Initial while no connection is made.
  HubState ConnectionState() const;
  // The URL of the connection made; empty when none is.
  std::string GetServerAddress() const;
  // True from a close until the next successful connect.
  bool IsDisconnected() const { return isDisconnected; }

  // Makes the connection for "http://" + address + "//signalr" when IsAllowHttp and the address has no
  // scheme, else address + "//signalr", binds its notifications and the server's methods, then calls
  // OnInitServer. It is not opened. A previous connection is dropped without being closed.
  void ConfigureServer(std::string_view address, Callback OnInitServer = {});
  // Empty address: OnFailedToConnect("Invelid server address!") at once. Connected: OnConnected at once.
  // Otherwise the connection opens and OnConnected runs when it is up.
  void Connect(Callback OnConnected, FailureCallback OnFailedToConnect);
  // Closed: Connect. Connected: OnConnected at once, nothing sent. Any other state: the client reconnects
  // and OnConnected runs when it is up.
  void IsAlive(Callback OnConnected, FailureCallback OnFailedToConnect);
  // Closed, or never opened: OnDisconnected at once. Otherwise the connection closes and it runs then.
  virtual void Disconnect(Callback OnDisconnected);
  // Disconnect, then, once closed, ResetAttechEvents and ConfigureServer for the configured address
  // (IsDefault) or `address`, passing OnInitServer. The new connection is not opened.
  void SwitchServer(std::string address, Callback OnInitServer, bool IsDefault);
  // Unbinds the notifications and the server's methods; nothing while no connection is made.
  void ResetAttechEvents();
  // Drops the server calls that the client holds and has not handed out.
  virtual void ClearBuffer();

  // Senders: one-way, whatever the state (only a Connected connection sends; the caller checks).
  // "OnRequestEvent" / "OnGlobalEvent" with the envelope {requestType, the room's ids, method, Data,
  // ActionCode}.
  virtual void RaiseEvent(const RoomInfo& roomInfo, std::string_view method, engine::json::Json data,
                          std::int32_t ActionCode, RequestType requestType);
  virtual void RaiseGlobalEvent(const RoomInfo& roomInfo, std::string_view method, engine::json::Json data,
                                std::int32_t ActionCode, RequestType requestType);
  // "PublicBroadcast" with {the room's ids, method, data}.
  void PublicBrodcast(const RoomInfo& roomInfo, std::string_view method, engine::json::Json data);
  void ConnectUser(const Actor& actor);
  // "JoinRoom" with the room map {lobby, roomName, Plugin, IsPublicRoom, roomOptions, Method "1" / "2"}.
  void JoinOrCreateRoom(const engine::json::Text& lobbyName, const engine::json::Text& roomName,
                        const engine::json::Text& pluginName, const RoomOptions& roomOptions,
                        bool IsPublicRoom);
  void JoinRandomRoom(const engine::json::Text& lobbyName, const engine::json::Text& roomName,
                      const engine::json::Text& pluginName, const RoomOptions& roomOptions,
                      bool IsPublicRoom);
  // "JoinRoom" with {lobby, roomName, LobbyId, RoomId, Plugin, roomOptions, Method "3"}.
  void JoinRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId,
                const engine::json::Text& pluginName, const engine::json::Text& lobbyName,
                const engine::json::Text& roomName, const RoomOptions& roomOptions);
  // "ReJoinRoom" with {LobbyId, RoomId, Method "4"}.
  void ReJoinRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId);
  // "JoinRoom" with {LobbyId, RoomId, Method "5"}.
  void SwitchRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId);
  // "LeaveRoom" with {LobbyId, RoomId, PlayerInfo: the JSON text of Param}; the second form without it.
  void LeaveRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId, const TextMap& Param);
  void LeaveRoom(const engine::json::Text& LobbyId, const engine::json::Text& RoomId);

  // The HTTP API channel, a routine for the caller to start: posts the form {"Data": the cipher of the
  // envelope {method, data, ActionCode}} to ApiUrl (APIBaseURL when empty) and ends in exactly one envelope
  // of Type API through EventResponse (OnAPIResponse). Not virtual: ServerManager's RaiseAPI, which starts
  // it, hides it.
  // The reply carries `requestNumber`.
  engine::Routine RaiseAPI(std::string method, engine::json::Json data, std::string ApiUrl,
                           std::int32_t ActionCode, std::uint64_t requestNumber = 0);
  // Status true: `content` deciphered and read is the envelope (Status false and the error's text when it
  // cannot be); Status false: {method, Status false, Message}. Either way Type API with `requestNumber`,
  // raised on EventResponse.
  void OnAPIResponse(std::string_view method, const engine::json::Text& content, bool Status,
                     std::string_view Message, std::uint64_t requestNumber = 0);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // The connection's notifications.
  // Runs and clears the success slot.
  virtual void OnConnected();
  // Runs and clears the disconnect slot.
  virtual void OnClosed();
  // Hands the text to _OnErrorOccured when set.
  virtual void OnError(const std::string& error);
  // Not handled here: logs an error.
  virtual void OnReconnecting();
  // Raises ReconnectedToServer.
  virtual void OnReconnected();
  // Raises ConnectionStateChanged and starts or cancels "OnCloseReconnect" (nothing in offline mode).
  virtual void OnStateChanged(HubState oldState, HubState newState);

  // The server's replies. The user connect's do nothing here; the room handlers are left to the derived
  // manager and only log an error here.
  virtual void OnUserConnected(const LobbyInfo& info);
  virtual void OnConnectUserFailed(const LobbyInfo& info);
  virtual void OnRoomJoined(const RoomInfo& info);
  virtual void OnRoomJoinFailed(const RoomInfo& info);
  virtual void OnSwitchRoom(const RoomInfo& info);
  virtual void OnLeaveRoom(const RoomInfo& info);

  std::unique_ptr<engine::hub::HubConnection> signalR;
  bool _IsOfflineMode = false;
  bool IsDisconnectToInternet = false;
  Callback _OnConnected;
  FailureCallback _OnFailedToConnect;
  // Nothing fills it.
  FailureCallback _OnErrorOccured;
  Callback _OnDisconnected;
  bool isDisconnected = false;

 private:
  using ServerMethod = void (SignalRConnection::*)(const engine::json::Json& arguments);
  // The server-invoked methods and their handlers, in binding order.
  static const std::vector<std::pair<std::string_view, ServerMethod>>& ServerMethods();

  void OnCloseReconnect();
  // Enciphers the JSON and invokes the hub method with it as the one argument.
  void Send(std::string_view hubMethod, const std::string& json);
  void SendRoomCall(std::string_view logName, std::string_view hubMethod, const engine::json::Json& map);

  void HandleEventResponse(const engine::json::Json& arguments);
  void HandlePublicBroadcast(const engine::json::Json& arguments);
  void HandleGlobalEventResponse(const engine::json::Json& arguments);
  void HandleRoomJoined(const engine::json::Json& arguments);
  void HandleRoomJoinFailed(const engine::json::Json& arguments);
  void HandleLeaveRoom(const engine::json::Json& arguments);
  void HandleSwitchRoom(const engine::json::Json& arguments);
  void HandleConnectUser(const engine::json::Json& arguments);
  void HandleConnectUserFailed(const engine::json::Json& arguments);

  std::vector<engine::Subscription> notifications_;
  // Connections dropped by ConfigureServer, kept to the next frame: one may be raising the notification
  // that dropped it.
  std::vector<std::unique_ptr<engine::hub::HubConnection>> retired_;
};

}  // namespace ludo
