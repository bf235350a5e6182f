// SPDX-License-Identifier: MIT
// The client of a classic SignalR server's hub protocol over the engine's HTTP interface, with the
// serverSentEvents and longPolling transports (Auto: events, then long polling when the stream fails or
// brings no init frame within the server's TransportConnectTimeout). Requests go to the configured URL
// exactly as given plus "/negotiate", "/connect", ...; the hub is listed as [{"Name":"<hub>"}]. There is
// no cookie jar: the HTTP layer keeps none.
//
// The HubPump frame system moves it on once a frame; every timer runs on the app clock's real time, so the
// time scale never slows the network:
// - events stream: slow (logged) at 2/3 of KeepAliveTimeout without a frame, lost at KeepAliveTimeout; after
//   a loss it waits 2 s, becomes Reconnecting and opens /reconnect, which counts as reconnected once bytes
//   come; an attempt that fails, or brings nothing within 3 s, is retried 2 s later.
// - long polling: a failed poll makes it Reconnecting at once and sends /reconnect 3 s later; it is
//   reconnected on the reply, or when 1000 * (2^errors - 1) ms pass while the reply is awaited.
// - it gives up (Closed, no abort) after DisconnectTimeout in Reconnecting, after DisconnectTimeout +
//   KeepAliveTimeout without a frame of the app (a suspended process; only with keep-alives), at once on
//   400, 401 or 403 to a poll or reconnect, and on a frame with E (or the old D:1).
// An invocation's request goes out at once. At the start of each frame the pump reads what came since the
// last one, then hands out every notification, result and server call that arose, in the order it arose:
// from what it just read and from calls made on the connection since the last frame; what a handler's own
// calls cause is handed out in the next frame. A connection destroyed with invocations pending hears nothing
// more: their handlers are dropped uncalled.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/hub/EventStream.h"
#include "engine/hub/HubConnection.h"
#include "engine/hub/HubPump.h"
#include "engine/hub/HubWire.h"
#include "engine/net/Http.h"

namespace engine::hub {

class ClassicHubConnection final : public HubConnection {
 public:
  explicit ClassicHubConnection(HubOptions options);
  ~ClassicHubConnection() override;
  ClassicHubConnection(const ClassicHubConnection&) = delete;
  ClassicHubConnection& operator=(const ClassicHubConnection&) = delete;

  const HubOptions& Options() const override { return options_; }
  ConnectionState State() const override { return state_; }

  void Open() override;
  void Reconnect() override;
  void Close() override;
  void Invoke(std::string_view method, json::Json arguments, ResultHandler done = {}) override;
  void On(std::string_view method, MethodHandler handler) override;
  void Off(std::string_view method) override;
  void ClearBuffer() override;

 private:
  friend class HubPump;

  enum class Transport { ServerSentEvents, LongPolling };
  // What the receive channel's request is.
  enum class Channel { None, Connect, Poll, Reconnect };
  enum class Abort { No, Yes };

  // A held poll, or a send waiting for its hub method, may last the server's ConnectionTimeout; the
  // request waits this much longer.
  static constexpr double kHeldRequestAllowance = 10;

  struct StateNotice {
    ConnectionState from;
    ConnectionState to;
  };
  enum class Signal { Connected, Closed, Reconnecting, Reconnected };
  struct ErrorNotice {
    std::string text;
  };
  struct ResultNotice {
    ResultHandler done;
    InvocationResult result;
  };
  struct CallNotice {
    std::string method;
    json::Json arguments;
  };
  using Notice = std::variant<StateNotice, Signal, ErrorNotice, ResultNotice, CallNotice>;

  struct Invocation {
    std::string id;  // the number sent, as the server echoes it
    ResultHandler done;
    std::optional<Pending<net::HttpResponse>> send;
  };

  // The response once it came; the request is done with then.
  static std::optional<net::HttpResponse> Take(std::optional<Pending<net::HttpResponse>>& request);

  // Once a frame, from HubPump: moves the connection on, then hands out what arose.
  void Pump();
  void Advance(double now);
  // Stops early when a handler destroyed the connection.
  void Deliver();

  // Coming up.
  void OnNegotiated(const net::HttpResponse& response, double now);
  void ConnectTransport(double now);
  void TransportFailed(const std::string& reason, double now);
  void OnStarted(const net::HttpResponse& response, double now);

  // The receive channel.
  void OpenChannel(Channel channel);
  void ReadStream(double now);
  void OnStreamEnded(const net::HttpResponse& response, double now);
  void ScheduleStreamReconnect(double now);
  void ReadPoll(double now);
  void OnPollFailed(const net::HttpResponse& response, Channel channel, double now);
  void SendNextRequest(double now);
  void CheckKeepAlive(double now);
  bool CheckInactivity(double now);
  void RunTimers(double now);
  void EnterReconnecting(double now);

  // Frames and invocations.
  std::optional<wire::Frame> DecodeFrame(std::string_view text);
  void ApplyFrame(const wire::Frame& frame, double now);
  void Receive(const json::Json& message);
  void ReadSends();
  void OnSent(const std::string& id, const net::HttpResponse& response);
  void Complete(const std::string& id, InvocationResult result);

  void SetState(ConnectionState state);
  void RaiseError(std::string text);
  // Ends the connection: the error (when given) is raised first, every request is dropped, pending
  // invocations fail with "connection lost".
  void Stop(std::optional<std::string> error, Abort abort);
  std::string TransportUrl(std::string_view path, bool cursorInQuery) const;
  std::string CursorForm() const;
  std::string_view TransportName() const;

  HubOptions options_;
  ConnectionState state_ = ConnectionState::Initial;
  std::weak_ptr<HubPump::Members> pump_;
  // Expires with the connection: checked after every handler, which may destroy it.
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);

  // The session, from Open on.
  wire::Negotiation negotiation_{};
  std::vector<Transport> candidates_;
  std::size_t candidate_ = 0;
  Transport transport_ = Transport::ServerSentEvents;
  std::string messageId_;
  std::string groupsToken_;
  std::int64_t nextInvocationId_ = 0;
  // The init frame came and /start went: no other transport is tried from here.
  bool initialized_ = false;

  std::optional<Pending<net::HttpResponse>> negotiate_;
  std::optional<Pending<net::HttpResponse>> start_;
  // The receive channel: the event stream, or the long poll (connect, poll or reconnect) in flight.
  std::optional<Pending<net::HttpResponse>> receive_;
  Channel channel_ = Channel::None;
  // The stream's bytes not yet read; shared with its onData, which may outlive the connection.
  std::shared_ptr<std::string> inbox_;
  EventStreamParser events_;
  bool streamOpen_ = false;

  // Deadlines on the real-time clock.
  std::optional<double> initDeadline_;   // the init frame, else the next transport
  std::optional<double> nextRequestAt_;  // the next poll, or the next reconnect attempt
  bool nextIsReconnect_ = false;
  std::optional<double> attemptDeadline_;  // an events reconnect must bring bytes by then
  std::optional<double> reconnectedAt_;    // long polling: reconnected by then while /reconnect waits
  double reconnectingSince_ = 0;
  int pollErrors_ = 0;
  double lastFrame_ = 0;
  bool slowLogged_ = false;
  double lastPump_ = 0;

  std::deque<Notice> outbox_;      // for the next frame
  std::deque<Notice> delivering_;  // this frame's, being handed out
  std::vector<CallNotice> early_;  // calls received while Connecting, until Connected
  std::vector<std::pair<std::string, MethodHandler>> handlers_;
  std::vector<Invocation> invocations_;  // in the order invoked
};

}  // namespace engine::hub
