// SPDX-License-Identifier: MIT
// A connection to one hub of a classic SignalR server (the realtime link to the game server). The desktop
// build makes ClassicHubConnection, which speaks the protocol over the engine's HTTP interface; tests can
// install a factory that makes an in-process fake instead.
//
// Everything happens on the main thread: the connection moves on once a frame, at the frame's start (the
// HubPump frame system), and every notification and server-invoked method is raised from there, never from
// inside a call made on the connection. Server calls that came since the last frame are handed out at the
// start of the next, in order; ClearBuffer drops those not yet handed out.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Record.h"
#include "engine/scene/Event.h"

namespace engine::hub {

// Numbered as the application's screens and logs carry them.
enum class ConnectionState {
  Initial = 0,
  Authenticating = 1,
  Negotiating = 2,
  Connecting = 3,
  Connected = 4,
  Reconnecting = 5,
  Closed = 6,
};
std::string_view ToString(ConnectionState state);

enum class TransportKind { Auto, ServerSentEvents, LongPolling };

struct HubOptions {
  // The endpoint, scheme included: "http://127.0.0.1:5081//signalr".
  std::string url{};
  // The one hub the connection subscribes to and invokes on.
  std::string hub{};
  // Auto tries server-sent events, then long polling.
  TransportKind transport = TransportKind::Auto;
};

// The outcome of one client invocation: the server's return value (null for none), or an error text.
struct InvocationResult {
  bool ok = false;
  json::Json value{};
  std::string error{};
};

class HubConnection {
 public:
  using Factory = std::function<std::unique_ptr<HubConnection>(HubOptions)>;
  using MethodHandler = std::function<void(const json::Json& arguments)>;
  using ResultHandler = std::function<void(InvocationResult)>;

  virtual ~HubConnection() = default;

  // A connection made by the installed factory, or a ClassicHubConnection when none is installed.
  static std::unique_ptr<HubConnection> Make(HubOptions options);
  // Tests' fakes; an empty factory goes back to the classic client.
  static void InstallFactory(Factory factory);

  virtual const HubOptions& Options() const = 0;
  virtual ConnectionState State() const = 0;

  // From Initial or Closed: negotiate, connect the transport, start; Connected when the server confirmed.
  // In any other state nothing happens.
  virtual void Open() = 0;
  // Brings the connection up by the shortest way: Open from Initial or Closed, a reconnect attempt now
  // while Reconnecting; nothing while it is coming up or Connected.
  virtual void Reconnect() = 0;
  // Stops on the client's wish: the server is told (abort), the state becomes Closed, Closed is raised.
  // Nothing when already Closed or Initial.
  virtual void Close() = 0;

  // Invokes a hub method with `arguments` (a JSON array). Only a Connected connection sends, at once;
  // otherwise `done` (when given) hears a failure in a later frame. Each `done` runs exactly once: with the
  // server's result, the HTTP error, or "connection lost" when the connection closes first.
  virtual void Invoke(std::string_view method, json::Json arguments, ResultHandler done = {}) = 0;

  // The handler of a server-invoked method, by name ignoring letter case; a second On replaces it.
  // A call with no handler is logged and dropped.
  virtual void On(std::string_view method, MethodHandler handler) = 0;
  virtual void Off(std::string_view method) = 0;

  // Drops the received server calls not yet handed out.
  virtual void ClearBuffer() = 0;

  // The six notifications. StateChanged carries (old, new) and comes before the notification of the new
  // state; Closed follows every change to Closed, whatever caused it.
  Event<> Connected;
  Event<> Closed;
  Event<const std::string&> Error;
  Event<> Reconnecting;
  Event<> Reconnected;
  Event<ConnectionState, ConnectionState> StateChanged;
};

}  // namespace engine::hub
