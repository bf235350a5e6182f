// SPDX-License-Identifier: MIT
// An in-process hub connection for tests. It records what the client asks of it (Open, Reconnect, Close,
// Invoke) and lets the test play the server and the transport:
//
//   engine::testing::FakeHubFactory hubs;          // HubConnection::Make now makes fakes
//   ... the component under test makes its connection ...
//   FakeHubConnection& hub = *hubs.Latest();
//   hub.SetState(ConnectionState::Connected);      // StateChanged(old, new), then Connected
//   hub.Push("EventResponse", Json::array({text})); // handed out at the next frame (or Deliver)
//
// As the real client does, nothing is raised from inside a call made on the connection: the state changes
// that Open, Reconnect and Close cause, and the failures of invocations made while not Connected, wait for
// the next delivery, like the buffered server calls. A delivery runs at the systems phase of every frame
// (the FakeHubPump frame system, made with the first fake of an app), and a test may run one itself with
// Deliver. SetState, Push and Answer are the test's own moves and act at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/hub/HubConnection.h"
#include "engine/json/Record.h"

namespace engine::testing {

class FakeHubConnection final : public hub::HubConnection {
 public:
  struct Invocation {
    std::string method;
    json::Json arguments;
    // False when the connection was not Connected: nothing went to the server.
    bool sent = false;
  };

  explicit FakeHubConnection(hub::HubOptions options);
  ~FakeHubConnection() override;

  const hub::HubOptions& Options() const override { return options_; }
  hub::ConnectionState State() const override { return state_; }
  // From Initial or Closed: the open script runs at the next delivery.
  void Open() override;
  // From Initial, Closed or Reconnecting: the open script runs at the next delivery.
  void Reconnect() override;
  // Unless Initial or Closed: Closed at the next delivery.
  void Close() override;
  void Invoke(std::string_view method, json::Json arguments, ResultHandler done = {}) override;
  void On(std::string_view method, MethodHandler handler) override;
  void Off(std::string_view method) override;
  void ClearBuffer() override;

  // Moves to `state` now: StateChanged(old, new), then Connected, Closed or Reconnecting for those
  // states; on Closed every invocation still waiting for an answer hears "connection lost". Nothing for
  // the state it is in.
  void SetState(hub::ConnectionState state);
  // The states that Open and Reconnect go through, one after the other at the next delivery. Empty (the
  // default) leaves the state as it is: a server that does not answer.
  void SetOpenScript(std::vector<hub::ConnectionState> states) { openScript_ = std::move(states); }
  // A server call of `method` with `arguments` (a JSON array) into the buffer.
  void Push(std::string method, json::Json arguments);
  // Hands out what waits: first the state changes and invocation failures, then the buffered server calls,
  // in the order they came. What a handler causes meanwhile waits for the next delivery. A call without a
  // handler is logged and dropped.
  void Deliver();
  // Answers the oldest sent invocation that waits for its result; false when none waits.
  bool Answer(hub::InvocationResult result);

  int OpenCount() const { return openCount_; }
  int ReconnectCount() const { return reconnectCount_; }
  int CloseCount() const { return closeCount_; }
  // Every Invoke, in order; Sent() only those that went to the server.
  const std::vector<Invocation>& Invocations() const { return invocations_; }
  std::vector<Invocation> Sent() const;
  bool HasHandler(std::string_view method) const;
  std::size_t HandlerCount() const { return handlers_.size(); }
  std::size_t BufferedCount() const { return calls_.size(); }

 private:
  struct ServerCall {
    std::string method;
    json::Json arguments;
  };

  void RunOpenScript();

  hub::HubOptions options_;
  hub::ConnectionState state_ = hub::ConnectionState::Initial;
  std::uint64_t serial_;
  std::vector<hub::ConnectionState> openScript_;
  std::deque<std::function<void()>> steps_;
  std::deque<ServerCall> calls_;
  std::uint64_t clears_ = 0;
  std::deque<ResultHandler> awaitingAnswer_;
  std::vector<std::pair<std::string, MethodHandler>> handlers_;
  std::vector<Invocation> invocations_;
  int openCount_ = 0;
  int reconnectCount_ = 0;
  int closeCount_ = 0;

  friend class FakeHubFactory;
};

// While it lives, HubConnection::Make makes FakeHubConnections; the classic client comes back after.
class FakeHubFactory {
 public:
  FakeHubFactory();
  ~FakeHubFactory();
  FakeHubFactory(const FakeHubFactory&) = delete;
  FakeHubFactory& operator=(const FakeHubFactory&) = delete;

  // The fake made last, while it lives; nullptr before the first one and once it is gone.
  FakeHubConnection* Latest() const;
  // The options of every connection made, in order.
  const std::vector<hub::HubOptions>& Made() const { return made_; }

 private:
  std::vector<hub::HubOptions> made_;
  std::uint64_t latest_ = 0;
};

}  // namespace engine::testing
