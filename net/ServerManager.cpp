// SPDX-License-Identifier: MIT
// The manager's connection, server switch, routing and wiring; the rooms and sends are in
// ServerManagerRooms.cpp.
#include "net/ServerManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <exception>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/Enums.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "engine/render/Pictures.h"
#include "engine/scene/App.h"
#include "engine/time/WallClock.h"

namespace ludo {
namespace {

using engine::json::AsString;
using engine::json::TrimBlanks;

// Wires the manager to the realtime connection and decides what the rest of the game hears of it.
// BuildServerManager configures an inactive object and activates it, which leads to OnEnable and
// its subscriptions. From then on base callbacks and subscribed events arrive here: connection
// changes drive the loader, the toasts and the flush of held sends, while envelopes go to the
// registered consumer. IsSwitchingServer is the shared flag: SwitchServer raises it, OnConnected
// lowers it, and the close, state and network handlers read it to stay quiet in between.
// ActiveRoom decides which events and broadcasts pass.
constexpr std::string_view kTypeName = "ServerManager";
constexpr std::string_view kTipsTitle = "Tips";
constexpr std::string_view kReconnectButton = "Reconnect";

// Puts the type name in front, so the text carries its own separator: "::Disconnect" becomes
// "ServerManager::Disconnect".
std::string Logged(std::string_view text) {
  return std::string(kTypeName) + std::string(text);
}

// "HH:MM:SS" of the player's day, for the switch's failure lines.
std::string LocalTime() {
  const std::tm now = engine::WallClock::LocalNow();
  // "HH:MM:SS" takes 8 characters and the terminator, so 9 of the 16 are used. A longer format
  // needs this size checked again, since strftime leaves the buffer's content unspecified when the
  // result does not fit.
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &now);
  return text;
}

}  // namespace

// The base step runs before the subscriptions, so the connection is set up by the time a handler
// here can be called. The handlers are bound weakly, and the subscriptions are kept in
// subscriptions_ because they last only as long as they are held there.
void ServerManager::OnEnable() {
  Instance = engine::Ref<ServerManager>(this);
  Owner().KeepAcrossScreens();
  SignalRConnection::OnEnable();
  subscriptions_.push_back(
      InternetStateChange.Subscribe(engine::BindWeak(this, &ServerManager::OnInternetStateChange)));
  subscriptions_.push_back(EventResponse.Subscribe(engine::BindWeak(this, &ServerManager::OnEventResponse)));
  subscriptions_.push_back(
      BrodcastResponse.Subscribe(engine::BindWeak(this, &ServerManager::OnBrodcastResponse)));
  subscriptions_.push_back(
      GlobalEventResponse.Subscribe(engine::BindWeak(this, &ServerManager::OnGlobalEventResponse)));
  subscriptions_.push_back(ApplicationManager::OfflineModeChanged.Subscribe(
      engine::BindWeak(this, &ServerManager::OnOfflineModeChanged)));
  subscriptions_.push_back(PreferenceManager::ContactUsDataStored().Subscribe(
      engine::BindWeak(this, &ServerManager::OnContactUsDataStored)));
}

// Emptying the list also keeps a later OnEnable from subscribing a second time next to the old
// subscriptions, which would deliver each envelope twice.
void ServerManager::OnDisable() {
  subscriptions_.clear();
}

void ServerManager::Connect(Callback OnConnected, FailureCallback OnFailedToConnect) {
  engine::LogInfo(Logged("::Connect::State::" + std::string(engine::hub::ToString(ConnectionState())) +
                         "::Address::" + GetServerAddress()));
  // The loader goes up before the base connect starts, so a connect that finishes quickly cannot
  // hide it first and leave it standing.
  if (ApplicationManager::GetInternetStatus()) {
    dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
    SignalRConnection::Connect(std::move(OnConnected), std::move(OnFailedToConnect));
    return;
  }
  // Without a network the callbacks are parked in the dialog's button. If there is no dialog
  // manager either, the log line is the only outcome and neither callback runs.
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    engine::LogError(Logged("::Connect: no network and no dialog to offer a retry"));
    return;
  }
  dialogs->ShowInfoDialog(
      kTipsTitle, Constant::MESSAGE_INTERNET_CONNECTION_ERROR, kReconnectButton,
      [self = engine::Ref<ServerManager>(this), OnConnected = std::move(OnConnected),
       OnFailedToConnect = std::move(OnFailedToConnect)] {
        // The dialog may outlive the manager, so the button does nothing once the reference is
        // empty. The captured callbacks are const in this lambda and are passed on as copies, so
        // the dialog's own pair stays intact for another press.
        if (ServerManager* alive = self.Get()) {
          alive->Connect(OnConnected, OnFailedToConnect);
        }
      },
      engine::render::Pictures::Current().LoadSprite(ApplicationManager::GetNetworkIcon()));
}

void ServerManager::Disconnect(Callback OnDisconnected) {
  engine::LogInfo(Logged("::Disconnect"));
  SignalRConnection::Disconnect(std::move(OnDisconnected));
}

// Compares hosts, not whole addresses. An address without a readable host is refused before the
// list is looked at, so a blank entry in the list can never match it. List entries are trimmed and
// compared without regard to case: an entry " HostA " accepts the host "hosta".
bool ServerManager::IsAllowedServer(std::string_view address) const {
  const std::string host = HostOf(address);
  if (host.empty()) {
    return false;
  }
  // An empty list becomes a list of one, the configured server's host, so the default is the
  // strictest choice and not "any host".
  const std::vector<std::string> hosts =
      AllowedServerHosts.empty() ? std::vector<std::string>{HostOf(ServerAddress())} : AllowedServerHosts;
  return std::any_of(hosts.begin(), hosts.end(), [&host](const std::string& allowed) {
    return engine::json::EqualsIgnoringCase(TrimBlanks(allowed), host);
  });
}

// Runs in three steps: the base switches the address, Connect brings up the connection with its
// network check, and connectUser signs the player in. Each step starts from the callback of the
// one before. The way back to the configured server skips the host check, as serverAddress is not
// the target then.
void ServerManager::SwitchServer(bool IsDefault, std::string serverAddress, Callback OnConnect,
                                 FailureCallback FailedToConnect) {
  // The address comes from a table the server sent: only a known game server may take the player.
  if (!IsDefault && !IsAllowedServer(serverAddress)) {
    engine::LogError(Logged("::SwitchServer: the host \"" + engine::Excerpt(HostOf(serverAddress)) +
                            "\" is not an allowed game server; the switch is refused"));
    if (FailedToConnect) {
      FailedToConnect(Constant::MESSAGE_CONNET_USER_FAILED);
    }
    return;
  }
  // Set before the base switch starts, because the switch closes the old connection and that close
  // must not raise a toast or reach the base's state handling. OnConnected lowers it again.
  IsSwitchingServer = true;
  engine::LogInfo("IsDefault::::" + std::string(IsDefault ? "True" : "False") +
                  "  SwitchServer::::" + (IsDefault ? ServerAddress() : serverAddress));
  // The profile is read when the connection is up, not when the switch is asked for. With no
  // stored profile the user id goes out empty. Both callbacks are captured as copies, since
  // FailedToConnect is also needed by the failed lambda below.
  auto connectUser = [this, OnConnect, FailedToConnect] {
    const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
    ConnectUser(profile ? AsString(profile->UserId) : std::string(), OnConnect, [FailedToConnect] {
      engine::LogError(LocalTime() + "::" + std::string(kTypeName) + "::Connect User Failed");
      if (FailedToConnect) {
        FailedToConnect(Constant::MESSAGE_CONNET_USER_FAILED);
      }
    });
  };
  // The reason given by the connection is ignored: a failed connect and a failed user connect
  // reach the caller with the same message, and the two log lines tell them apart.
  auto failed = [FailedToConnect](std::string_view) {
    engine::LogError(LocalTime() + "::" + std::string(kTypeName) + "::Failed to connect server");
    if (FailedToConnect) {
      FailedToConnect(Constant::MESSAGE_CONNET_USER_FAILED);
    }
  };
  SignalRConnection::SwitchServer(
      std::move(serverAddress), [this, connectUser, failed] { Connect(connectUser, failed); }, IsDefault);
}

// The order matters. The flag drops first, so whatever the base step sets off is handled as on a
// normal connection. The held sends go last, so a user connect issued from the connect callback is
// sent ahead of a held join.
void ServerManager::OnConnected() {
  engine::LogInfo(Logged("::OnConnected"));
  IsSwitchingServer = false;
  SignalRConnection::OnConnected();
  FlushPendingSends();
}

void ServerManager::OnClosed() {
  // Once a close: the reconnect attempts that follow close again and again.
  if (!isDisconnected && !_IsOfflineMode && !IsSwitchingServer) {
    dialogs::ShowToast(Constant::MESSAGE_DISCONNECTED_FROM_SERVER);
  }
  SignalRConnection::OnClosed();
}

void ServerManager::OnReconnected() {
  engine::LogInfo(Logged("::OnReconnected"));
  SignalRConnection::OnReconnected();
}

// Three decisions in a fixed order: hide the loader, let the base and its listeners know, show the
// loader. During a switch the first two are skipped but the third is not, so a change from
// Connected to another state still shows "Connecting" while the base hears nothing.
void ServerManager::OnStateChanged(HubState oldState, HubState newState) {
  engine::LogInfo(Logged("::State Changed " + std::string(engine::hub::ToString(oldState)) + " -> " +
                         std::string(engine::hub::ToString(newState))));
  // The connection is back: the "Connecting" loader shown below goes, before anyone who hears the state
  // shows a loader of their own. A switch's caller still waits for its user connect and keeps it up.
  if (newState == HubState::Connected && !IsSwitchingServer) {
    dialogs::HideLoader();
  }
  if (!IsSwitchingServer) {
    SignalRConnection::OnStateChanged(oldState, newState);
  }
  if (newState != HubState::Connected && !_IsOfflineMode) {
    dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
  }
}

// Only the loss of the network is acted on. Its return changes nothing here, and the loader stays
// until OnStateChanged sees Connected.
void ServerManager::OnInternetStateChange(InternetState state) {
  if (state == InternetState::Disconnect && !_IsOfflineMode && !IsSwitchingServer) {
    dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
    dialogs::ShowToast(Constant::MESSAGE_INTERNET_CONNECTION_ERROR);
  }
}

// Both directions update the flag, but only going offline empties the queue. Dropped sends are
// neither run nor failed: their fail callbacks are not called.
void ServerManager::OnOfflineModeChanged(bool offline) {
  SetIsOfflineMode(offline);
  // The player left the server for a game on the phone: nothing waits for these any more.
  if (offline && !pendingSends_.empty()) {
    engine::LogWarning(
        Logged("::Offline mode: " + std::to_string(pendingSends_.size()) + " held sends are dropped"));
    pendingSends_.clear();
  }
}

// From here on the address set by BuildServerManager no longer applies to API calls;
// TournamentAPIURL is read at this moment.
void ServerManager::OnContactUsDataStored() {
  SetApiBaseUrl(TournamentAPIURL);
}

// Room filtering applies to EVENT alone, so a reply to a remote call still arrives after the
// player has left the room it was made in. A slot without a consumer is skipped, never called,
// since calling an empty std::function throws.
void ServerManager::OnEventResponse(const BaseDataModel& envelope) {
  switch (envelope.Type) {
    case RequestType::API:
      if (_APIResponse) {
        _APIResponse(envelope);
      }
      break;
    case RequestType::EVENT:
      // Events of a room the player is not in (a late one from the last match) never reach the match.
      if (AsString(envelope.RoomId) == AsString(ActiveRoom.RoomId) && _EventResponse) {
        _EventResponse(envelope);
      }
      break;
    case RequestType::RPC:
      if (_RpcResponse) {
        // One bad reply must not stop the routing of the next.
        try {
          _RpcResponse(envelope);
        } catch (const std::exception& error) {
          engine::LogError("Please check the error::" + std::string(error.what()));
        }
      }
      break;
    default:
      // Global envelopes arrive through GlobalEventResponse.
      break;
  }
}

// A broadcast without a room id is meant for everyone and passes. With ActiveRoom "A", broadcasts
// for "A" or for no room are delivered and one for "B" is dropped.
void ServerManager::OnBrodcastResponse(const BroadcastDataModel& broadcast) {
  if (!Quillet::Extensions::IsNullOrEmpty(broadcast.RoomId) &&
      AsString(broadcast.RoomId) != AsString(ActiveRoom.RoomId)) {
    return;
  }
  if (_BrodcastResponse) {
    _BrodcastResponse(broadcast);
  }
}

void ServerManager::OnGlobalEventResponse(const BaseDataModel& envelope) {
  const std::string_view method = TrimBlanks(AsString(envelope.Method));
  if (method.empty()) {
    engine::LogError("Something went wrong please check RPC response data");
    return;
  }
  int code = 0;
  // The whole text must be a number. "200" parses to its end and is accepted; "200x" stops at the
  // "x" and is dropped, as is a number too large for an int.
  const auto [end, error] = std::from_chars(method.data(), method.data() + method.size(), code);
  if (error != std::errc{} || end != method.data() + method.size()) {
    engine::LogWarning(Logged("::OnGlobalEventResponse: the method is not an event code; dropped"));
    return;
  }
  engine::LogInfo("OnGlobalEventResponse::[" + GetEventName(code) + "]:" + std::to_string(code) +
                  ":Data::" + engine::Excerpt(engine::json::Dump(envelope.Data)));
  if (code != static_cast<int>(GlobalEventCode::PLAYER_SCREEN)) {
    return;
  }
  // The server's record is sent back with AppScreen overwritten, so UserId, Pos and the room ids
  // return as they came.
  auto screen = engine::json::FromJson<PlayerAppScreen>(envelope.Data);
  screen.AppScreen = engine::App::Current().ActiveScreen();
  // The answer is addressed by these two ids, so a query lacking either gets none.
  if (TrimBlanks(AsString(screen.LobbyId)).empty() || TrimBlanks(AsString(screen.RoomId)).empty()) {
    return;
  }
  RoomInfo room;
  room.LobbyId = screen.LobbyId;
  room.RoomId = screen.RoomId;
  // The answer reuses the query's code as its method, and like other global events it is held if
  // the connection is down.
  RaiseGlobalEvent(room, std::to_string(code), engine::json::ToJson(screen), 0, RequestType::GLOBAL);
}

void ServerManager::DetachEvent() {
  _EventResponse = nullptr;
  _BrodcastResponse = nullptr;
}

// An unknown code falls back to its digits, so the log line above still names it.
std::string ServerManager::GetEventName(int code) {
  const std::optional<std::string_view> name = engine::json::EnumName(static_cast<GlobalEventCode>(code));
  return name ? std::string(*name) : std::to_string(code);
}

// May be called again at any time, but a live manager is returned as it is and the new settings
// are not applied to it.
ServerManager& BuildServerManager(const Settings& settings) {
  if (ServerManager* live = ServerManager::Instance.Get()) {
    return *live;
  }
  engine::Object& object = engine::Object::Create(std::string(kTypeName));
  // Configured while inactive: the enabling step reads the configuration.
  object.SetActive(false);
  auto& manager = object.AddComponent<ServerManager>();
  manager.serverAddress = settings.ServerAddress;
  manager.IsAllowHttp = settings.IsAllowHttp;
  manager.APIBaseURL = settings.APIBaseURL;
  manager.APIKey = settings.APIKey;
  manager.GameServerKey = settings.GameServerKey;
  manager.BrandName = settings.BrandName;
  manager.TournamentAPIURL = settings.TournamentAPIURL;
  manager.AllowedServerHosts = settings.AllowedServerHosts;
  // Activation comes after the last assignment, because OnEnable's base step copies the keys and
  // makes the connection from these fields. A setting added below this line would miss it.
  object.SetActive(true);
  return manager;
}

}  // namespace ludo
