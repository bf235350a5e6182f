// SPDX-License-Identifier: MIT
#include "net/SignalRConnection.h"

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/net/Reachability.h"
#include "engine/scene/Ref.h"
#include "net/NetworkConstent.h"
#include "net/quillet/Constant.h"

namespace ludo {
namespace {

using engine::json::TrimBlanks;

std::string Trimmed(std::string_view text) {
  return std::string(TrimBlanks(text));
}

// The one way the hub's URL is made from the configured address.
std::string HubUrl(std::string_view address, bool IsAllowHttp) {
  const bool hasScheme = address.find("://") != std::string_view::npos;
  return (IsAllowHttp && !hasScheme ? "http://" : "") + std::string(address) + "//signalr";
}

// Takes the callback out of its slot before it runs, so that it runs at most once even when it fills the
// slot again.
template <class Slot, class... Args>
void RunOnce(Slot& slot, Args&&... args) {
  if (Slot callback = std::exchange(slot, nullptr)) {
    callback(std::forward<Args>(args)...);
  }
}

}  // namespace

std::string SignalRConnection::ServerAddress() const {
  return Trimmed(serverAddress);
}

void SignalRConnection::SetServerAddress(std::string value) {
  // The log line is built first because the move below leaves `value` with no content to rely on.
  engine::LogInfo("ServerAddress::::" + value);
  serverAddress = std::move(value);
}

void SignalRConnection::SetIsOfflineMode(bool value) {
  _IsOfflineMode = value;
  if (value) {
    // The flag is already set here, so when the close arrives OnStateChanged finds offline mode on
    // and starts no reconnect timer.
    Disconnect([] {});
  }
}

SignalRConnection::HubState SignalRConnection::ConnectionState() const {
  return signalR != nullptr ? signalR->State() : HubState::Initial;
}

std::string SignalRConnection::GetServerAddress() const {
  return signalR != nullptr ? signalR->Options().url : std::string();
}

void SignalRConnection::OnEnable() {
  // The keys must be in place before messages flow: the message code reads them from
  // Quillet::Constant at each send and receive, not from these fields.
  Quillet::Constant::SetBaseURL(Trimmed(APIBaseURL));
  Quillet::Constant::SetAPIKey(Trimmed(APIKey));
  Quillet::Constant::SetGameServerKey(Trimmed(GameServerKey));
  Quillet::Constant::SetBrandName(Trimmed(BrandName));
  ConfigureServer(ServerAddress());
}

void SignalRConnection::OnDisable() {
  ResetAttechEvents();
}

void SignalRConnection::ConfigureServer(std::string_view address, Callback OnInitServer) {
  // The HTTP layer keeps no response cache, so there is none to switch off here.
  ResetAttechEvents();
  // SwitchServer gets here from inside OnClosed of this same connection, so it is parked rather
  // than destroyed; Update frees it.
  if (signalR != nullptr) {
    retired_.push_back(std::move(signalR));
  }
  engine::hub::HubOptions options;
  options.url = HubUrl(address, IsAllowHttp);
  options.hub = std::string(*engine::json::EnumName(Hubs::Event));
  signalR = engine::hub::HubConnection::Make(std::move(options));
  // A null connection does not stop the setup: nothing is bound, OnInitServer still runs, and the
  // failure is reported by the next Connect.
  if (signalR != nullptr) {
    notifications_.push_back(
        signalR->Connected.Subscribe(engine::BindWeak(this, &SignalRConnection::OnConnected)));
    notifications_.push_back(signalR->Closed.Subscribe(engine::BindWeak(this, &SignalRConnection::OnClosed)));
    notifications_.push_back(signalR->Error.Subscribe(engine::BindWeak(this, &SignalRConnection::OnError)));
    notifications_.push_back(
        signalR->Reconnecting.Subscribe(engine::BindWeak(this, &SignalRConnection::OnReconnecting)));
    notifications_.push_back(
        signalR->Reconnected.Subscribe(engine::BindWeak(this, &SignalRConnection::OnReconnected)));
    notifications_.push_back(
        signalR->StateChanged.Subscribe(engine::BindWeak(this, &SignalRConnection::OnStateChanged)));
    for (const auto& [method, handler] : ServerMethods()) {
      // The lambda holds a Ref and tests it at each call, so a server call that comes after the
      // component is gone is dropped. The handler is a member pointer and needs the live object to
      // run on.
      signalR->On(method, [self = engine::Ref<SignalRConnection>(this),
                           handler = handler](const engine::json::Json& arguments) {
        if (SignalRConnection* alive = self.Get()) {
          (alive->*handler)(arguments);
        }
      });
    }
  }
  if (OnInitServer) {
    OnInitServer();
  }
}

void SignalRConnection::Connect(Callback OnConnected, FailureCallback OnFailedToConnect) {
  _OnConnected = std::move(OnConnected);
  _OnFailedToConnect = std::move(OnFailedToConnect);
  // The address tested is the trimmed field, so one made only of blanks counts as empty. Both
  // cases give the caller the same message; the log line marks the one where an address is set but
  // no connection exists.
  if (ServerAddress().empty() || signalR == nullptr) {
    if (signalR == nullptr && !ServerAddress().empty()) {
      engine::LogError("SignalRConnection::Connect: no hub connection could be made");
    }
    RunOnce(_OnFailedToConnect, NetworkConstent::ERROR_SERVER_ADDRESS_NOT_FOUND);
    return;
  }
  if (ConnectionState() == HubState::Connected) {
    RunOnce(_OnConnected);
    return;
  }
  signalR->Open();
}

void SignalRConnection::IsAlive(Callback OnConnected, FailureCallback OnFailedToConnect) {
  _OnConnected = std::move(OnConnected);
  _OnFailedToConnect = std::move(OnFailedToConnect);
  const HubState state = ConnectionState();
  if (signalR == nullptr || state == HubState::Closed) {
    // Connect takes its callbacks by value, so they are moved out of the slots into its parameters
    // and then stored back in the same slots; neither is lost on the way.
    Connect(std::move(_OnConnected), std::move(_OnFailedToConnect));
  } else if (state == HubState::Connected) {
    RunOnce(_OnConnected);
  } else {
    signalR->Reconnect();
  }
}

void SignalRConnection::Disconnect(Callback OnDisconnected) {
  _OnDisconnected = std::move(OnDisconnected);
  // With no connection the state reads Initial, so the early return below also keeps Close from
  // being called on a null pointer.
  const HubState state = ConnectionState();
  // A connection never opened cannot close either: it counts as closed.
  if (state == HubState::Closed || state == HubState::Initial) {
    RunOnce(_OnDisconnected);
    return;
  }
  signalR->Close();
}

void SignalRConnection::SwitchServer(std::string address, Callback OnInitServer, bool IsDefault) {
  Disconnect([this, address = std::move(address), OnInitServer = std::move(OnInitServer), IsDefault] {
    ResetAttechEvents();
    // ServerAddress() is read when the close completes, not when the switch was asked for, so a
    // SetServerAddress in between counts. Passing another address leaves the configured one as it
    // was.
    ConfigureServer(IsDefault ? ServerAddress() : address, OnInitServer);
  });
}

void SignalRConnection::ResetAttechEvents() {
  if (signalR == nullptr) {
    return;
  }
  notifications_.clear();
  // Walks the same table that ConfigureServer binds from, so a method added there is also unbound
  // here.
  for (const auto& [method, handler] : ServerMethods()) {
    signalR->Off(method);
  }
}

void SignalRConnection::ClearBuffer() {
  if (signalR != nullptr) {
    signalR->ClearBuffer();
  }
}

void SignalRConnection::OnConnected() {
  // The flag changes before the callback runs, so that a caller asking IsDisconnected() inside it
  // gets the new answer.
  isDisconnected = false;
  RunOnce(_OnConnected);
}

void SignalRConnection::OnClosed() {
  isDisconnected = true;
  RunOnce(_OnDisconnected);
}

void SignalRConnection::OnError(const std::string& error) {
  if (_OnErrorOccured) {
    _OnErrorOccured(error);
  }
}

void SignalRConnection::OnReconnecting() {
  engine::LogError("SignalRConnection::OnReconnecting is not implemented here");
}

void SignalRConnection::OnReconnected() {
  ReconnectedToServer.Raise();
}

void SignalRConnection::OnStateChanged(HubState oldState, HubState newState) {
  if (_IsOfflineMode) {
    return;
  }
  if (signalR != nullptr) {
    ConnectionStateChanged.Raise(*signalR, oldState, newState);
  }
  // A close at 0 s is followed by attempts at 1 s, 6 s, 11 s and so on, until a change to a state
  // other than Closed cancels the timer.
  if (newState == HubState::Closed) {
    InvokeRepeating(kOnCloseReconnect, 1, 5, [this] { OnCloseReconnect(); });
  } else {
    CancelInvoke(kOnCloseReconnect);
  }
}

void SignalRConnection::Update() {
  // Comes before the offline check, so dropped connections are freed in offline mode too.
  retired_.clear();
  if (_IsOfflineMode) {
    return;
  }
  const bool reachable = engine::net::Reachability::IsReachable();
  // IsDisconnectToInternet remembers the last state seen, so the timer starts once per loss and
  // not in each frame. If the network is back after 0.3 s, Connect is raised although Disconnect
  // never was.
  if (!reachable && !IsDisconnectToInternet) {
    IsDisconnectToInternet = true;
    InvokeRepeating(kInternetConnectionToast, 0.5, 5, [this] {
      // Offline mode may have come on after the network went: the player chose to be away.
      if (!_IsOfflineMode) {
        InternetStateChange.Raise(InternetState::Disconnect);
      }
    });
  } else if (reachable && IsDisconnectToInternet) {
    IsDisconnectToInternet = false;
    InternetStateChange.Raise(InternetState::Connect);
    CancelInvoke(kInternetConnectionToast);
  }
}

void SignalRConnection::OnCloseReconnect() {
  // Only this tick is skipped; the timer keeps running and the next tick tests again.
  if (IsDisconnectToInternet || _IsOfflineMode) {
    return;
  }
  engine::LogInfo("###############################OnCloseReconnect");
  // Callbacks left from an earlier request are dropped, so they do not run when this automatic
  // attempt succeeds.
  _OnConnected = nullptr;
  _OnFailedToConnect = nullptr;
  // In the Closed state the base Disconnect runs its callback at once, so the attempt starts in
  // the same tick. Success goes through OnReconnected, which raises ReconnectedToServer; the empty
  // failure callback is skipped by RunOnce.
  Disconnect([this] { SignalRConnection::Connect([this] { OnReconnected(); }, {}); });
}

}  // namespace ludo
