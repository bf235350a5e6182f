// SPDX-License-Identifier: MIT
// The connection's life and its messages; the receive channel (streams, polls, reconnects and their timers)
// is in ClassicHubChannel.cpp.
#include "engine/hub/ClassicHubConnection.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"

namespace engine::hub {
namespace {

using net::HttpRequest;
using net::HttpResponse;

// Fire and forget: the server learns of the stop if it can, the client does not wait for it.
constexpr double kAbortTimeoutSeconds = 2;
// Server text quoted in an error, at most.
constexpr std::size_t kQuotedBody = 200;

// Drives a hub connection from negotiation through transport start to closing, and matches
// invocations with their replies. Each frame Pump takes one reading of the clock, lets Advance
// read whatever requests have finished, then lets Deliver run the handlers. The code that reads
// never calls a handler: it appends notices to outbox_, and Deliver swaps that queue out before
// raising them. A connect passes through Open, OnNegotiated, ConnectTransport, the init frame in
// ApplyFrame and OnStarted; a failure ends in Stop or, before the init frame, may move to the next
// transport.
double Now() {
  return App::Current().Clock().RealtimeSinceStartup();
}

// The HTTP failure, with the start of the server's text when it sent one.
std::string Describe(const HttpResponse& response) {
  // A body of blanks alone counts as empty, so no dangling colon is added. With error "HTTP 500"
  // and body " oops " the result is "HTTP 500: oops"; a trimmed body of 250 bytes is cut to its
  // first 200.
  const std::string_view body = json::TrimBlanks(response.body);
  if (body.empty()) {
    return response.error;
  }
  return response.error + ": " + std::string(body.substr(0, kQuotedBody));
}

}  // namespace

// An empty optional stands for "no request in flight", so callers can poll a request that was
// never sent or was dropped by Stop. The reset after reading makes sure that each response is
// handled once.
std::optional<HttpResponse> ClassicHubConnection::Take(std::optional<Pending<HttpResponse>>& request) {
  if (!request || !request->IsReady()) {
    return std::nullopt;
  }
  HttpResponse response = request->await_resume();
  request.reset();
  return response;
}

ClassicHubConnection::ClassicHubConnection(HubOptions options) : options_(std::move(options)) {
  // Systems of a phase run in the order made: the bytes that came are taken in before the hub reads them.
  App::Current().Part<net::HttpPump>();
  HubPump& pump = App::Current().Part<HubPump>();
  // The pump's list holds a bare pointer, which the destructor must take out again. The weak
  // pointer kept beside it lets the destructor tell whether the list still exists.
  pump.members_->push_back(this);
  pump_ = pump.members_;
}

ClassicHubConnection::~ClassicHubConnection() {
  if (const std::shared_ptr<HubPump::Members> members = pump_.lock()) {
    // The entry is blanked, not erased: a handler may destroy this connection while the pump is
    // calling it, and the list's size and the places of the other entries must not shift under
    // that call. No abort is sent from here.
    std::replace(members->begin(), members->end(), this, static_cast<ClassicHubConnection*>(nullptr));
  }
}

void ClassicHubConnection::Open() {
  if (state_ != ConnectionState::Initial && state_ != ConnectionState::Closed) {
    return;
  }
  // The last session's values stay after Stop and are cleared here. An old token would make a
  // Close during negotiation send an abort for a dead session, and an old cursor would go out with
  // the new session's requests. Invocation numbers can restart at 0 because Stop has emptied
  // invocations_. Notices still in outbox_ are kept and handed out.
  negotiation_ = {};
  messageId_.clear();
  groupsToken_.clear();
  nextInvocationId_ = 0;
  pollErrors_ = 0;
  initialized_ = false;
  LogInfo("Hub: opening " + options_.url + " for hub " + options_.hub);
  SetState(ConnectionState::Negotiating);
  HttpRequest request;
  request.url = options_.url + "/negotiate?" +
                net::FormEncode({{"clientProtocol", std::string(wire::kClientProtocol)},
                                 {"connectionData", wire::ConnectionData(options_.hub)}});
  negotiate_ = net::Http::Send(std::move(request));
}

void ClassicHubConnection::Reconnect() {
  if (state_ == ConnectionState::Initial || state_ == ConnectionState::Closed) {
    Open();
  } else if (state_ == ConnectionState::Reconnecting && nextRequestAt_) {
    // Only the waiting time is cut short; no request is sent from this call. When no time is set,
    // nothing changes.
    nextRequestAt_ = Now();
  }
}

void ClassicHubConnection::Close() {
  if (state_ == ConnectionState::Initial || state_ == ConnectionState::Closed) {
    return;
  }
  LogInfo("Hub: closing on the client's wish");
  // No error text is passed, so the handlers hear the state change and Closed but no Error.
  Stop(std::nullopt, Abort::Yes);
}

void ClassicHubConnection::Invoke(std::string_view method, json::Json arguments, ResultHandler done) {
  // Null is accepted as "no arguments" and goes out as an empty array.
  ENGINE_VERIFY(arguments.is_array() || arguments.is_null());
  if (state_ != ConnectionState::Connected) {
    LogWarning("Hub: " + std::string(method) + " not sent: the connection is " +
               std::string(ToString(state_)));
    if (done) {
      outbox_.push_back(ResultNotice{std::move(done), {.error = "not connected"}});
    }
    return;
  }
  // A number is taken only by an invocation that is sent. If one is refused while Connecting and
  // two follow once Connected, the two carry 0 and 1.
  const std::int64_t id = nextInvocationId_++;
  HttpRequest request;
  request.method = net::HttpMethod::Post;
  request.url = TransportUrl("send", false);
  request.contentType = wire::kFormType;
  request.body = net::FormEncode(
      {{"data", wire::InvocationText(options_.hub, method,
                                     arguments.is_null() ? json::Json::array() : arguments, id)}});
  // The reply waits for the hub method: as long as a held poll.
  request.timeoutSeconds = negotiation_.connectionTimeout + kHeldRequestAllowance;
  invocations_.push_back({std::to_string(id), std::move(done), net::Http::Send(std::move(request))});
}

void ClassicHubConnection::On(std::string_view method, MethodHandler handler) {
  // "Update" and "update" share one entry, which keeps the spelling of the first registration.
  const auto found = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& entry) {
    return json::EqualsIgnoringCase(entry.first, method);
  });
  if (found != handlers_.end()) {
    found->second = std::move(handler);
  } else {
    handlers_.emplace_back(std::string(method), std::move(handler));
  }
}

void ClassicHubConnection::Off(std::string_view method) {
  std::erase_if(handlers_, [&](const auto& entry) { return json::EqualsIgnoringCase(entry.first, method); });
}

// Only server calls are dropped; state changes, errors and results stay, since each result handler
// must still run. Clearing delivering_ too means that a handler calling this also stops the later
// calls of the frame being handed out.
void ClassicHubConnection::ClearBuffer() {
  const auto isCall = [](const Notice& notice) { return std::holds_alternative<CallNotice>(notice); };
  std::erase_if(outbox_, isCall);
  std::erase_if(delivering_, isCall);
  early_.clear();
}

void ClassicHubConnection::Pump() {
  // What came since the last frame is read first and handed out with what arose before; what the handlers
  // cause waits for the next frame.
  Advance(Now());
  Deliver();
}

void ClassicHubConnection::Advance(double now) {
  // The inactivity check comes last in the condition, so it runs only for a connection that is
  // open or coming up. When it returns false, nothing more is read this frame.
  if (state_ == ConnectionState::Initial || state_ == ConnectionState::Closed || !CheckInactivity(now)) {
    return;
  }
  // Negotiation is read first because it sets transport_, which picks the reader below. If it ends
  // in Stop, the later Take finds start_ empty and does nothing.
  if (std::optional<HttpResponse> response = Take(negotiate_)) {
    OnNegotiated(*response, now);
  }
  if (transport_ == Transport::ServerSentEvents) {
    ReadStream(now);
  } else {
    ReadPoll(now);
  }
  // The channel is read before the start reply, so calls that came with it are still taken in as
  // Connecting and wait in early_ until OnStarted queues them behind Connected.
  if (std::optional<HttpResponse> response = Take(start_)) {
    OnStarted(*response, now);
  }
  // Replies to sends come after the channel: a result that arrived there has already completed its
  // invocation, and the HTTP reply then finds nothing left to complete.
  ReadSends();
  RunTimers(now);
}

void ClassicHubConnection::Deliver() {
  // This copy lives on the stack, so it can still be asked once the connection and its members are
  // gone.
  const std::weak_ptr<bool> alive = life_;
  // The loop below drains delivering_, so the swap normally leaves outbox_ empty. Whatever the
  // handlers cause gathers there for the next frame, and a handler that keeps invoking cannot hold
  // this loop forever.
  delivering_.swap(outbox_);
  while (!delivering_.empty()) {
    // The notice is moved out and popped before its handler runs, because the handler may call
    // ClearBuffer, which erases from this queue, or destroy the queue with the connection.
    Notice notice = std::move(delivering_.front());
    delivering_.pop_front();
    // Each handler may close, invoke, or destroy this connection: nothing of it is touched after one that
    // destroyed it.
    if (const auto* change = std::get_if<StateNotice>(&notice)) {
      StateChanged.Raise(change->from, change->to);
    } else if (const auto* signal = std::get_if<Signal>(&notice)) {
      switch (*signal) {
        case Signal::Connected:
          Connected.Raise();
          break;
        case Signal::Closed:
          Closed.Raise();
          break;
        case Signal::Reconnecting:
          Reconnecting.Raise();
          break;
        case Signal::Reconnected:
          Reconnected.Raise();
          break;
      }
    } else if (const auto* error = std::get_if<ErrorNotice>(&notice)) {
      Error.Raise(error->text);
    } else if (auto* result = std::get_if<ResultNotice>(&notice)) {
      // A result notice is queued only with a non-empty handler; Invoke, Complete and Stop each
      // check this first, as calling an empty std::function throws.
      result->done(std::move(result->result));
    } else if (auto* call = std::get_if<CallNotice>(&notice)) {
      const auto found = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& entry) {
        return json::EqualsIgnoringCase(entry.first, call->method);
      });
      if (found == handlers_.end()) {
        LogWarning("Hub: no handler for the server's call of " + Excerpt(call->method) + "; dropped");
        continue;
      }
      // A copy: the handler may replace or remove itself.
      const MethodHandler handler = found->second;
      handler(call->arguments);
    }
    if (alive.expired()) {
      return;
    }
  }
}

// Failures here stop without an abort, since Open cleared the token and the server has given no
// new one yet.
void ClassicHubConnection::OnNegotiated(const HttpResponse& response, double now) {
  if (!response.Ok()) {
    Stop("Error during negotiation request: " + Describe(response), Abort::No);
    return;
  }
  wire::Decoded<wire::Negotiation> negotiation = wire::ReadNegotiation(response.body);
  if (!negotiation.value) {
    Stop(negotiation.problem, Abort::No);
    return;
  }
  negotiation_ = std::move(*negotiation.value);
  LogInfo("Hub: negotiated protocol " + negotiation_.protocolVersion + ", connection " +
          negotiation_.connectionId);
  // The order of the list is the order of the attempts. Auto puts the event stream at index 0 and
  // long polling at index 1.
  switch (options_.transport) {
    case TransportKind::Auto:
      candidates_ = {Transport::ServerSentEvents, Transport::LongPolling};
      break;
    case TransportKind::ServerSentEvents:
      candidates_ = {Transport::ServerSentEvents};
      break;
    case TransportKind::LongPolling:
      candidates_ = {Transport::LongPolling};
      break;
  }
  candidate_ = 0;
  ConnectTransport(now);
}

// Needs candidate_ to be a valid index into candidates_. For a second transport the state is
// already Connecting, so SetState queues nothing and the handlers see one change. The deadline
// starts anew each time: at 12 seconds with a timeout of 5 it is 17.
void ClassicHubConnection::ConnectTransport(double now) {
  transport_ = candidates_[candidate_];
  SetState(ConnectionState::Connecting);
  initDeadline_ = now + negotiation_.transportConnectTimeout;
  LogInfo("Hub: connecting over " + std::string(TransportName()));
  OpenChannel(Channel::Connect);
}

void ClassicHubConnection::TransportFailed(const std::string& reason, double now) {
  LogWarning("Hub: " + std::string(TransportName()) + " failed to connect: " + reason);
  // The failed transport's request, buffer and timers must go before the next one starts, or they
  // would act on the new channel. The negotiated session is kept, so the next transport uses the
  // same token without a second negotiate.
  receive_.reset();
  inbox_.reset();
  channel_ = Channel::None;
  initDeadline_.reset();
  nextRequestAt_.reset();
  // With Auto, the first failure makes candidate_ 1, and 1 < 2 starts long polling; the second
  // makes it 2, and the connection stops.
  if (++candidate_ < candidates_.size()) {
    ConnectTransport(now);
  } else {
    Stop("No transport could be initialized successfully.", Abort::No);
  }
}

void ClassicHubConnection::OnStarted(const HttpResponse& response, double now) {
  if (!response.Ok()) {
    Stop("Error during start request: " + Describe(response), Abort::Yes);
    return;
  }
  if (!wire::IsStarted(response.body)) {
    Stop("The start request was not answered with \"started\".", Abort::Yes);
    return;
  }
  // Silence is measured from this moment, not from the last frame received while connecting.
  lastFrame_ = now;
  slowLogged_ = false;
  // The state is set before the early calls are queued, so handlers hear StateChanged and
  // Connected ahead of the first server call.
  SetState(ConnectionState::Connected);
  for (CallNotice& call : std::exchange(early_, {})) {
    outbox_.push_back(std::move(call));
  }
}

// A frame that can't be read is reported through Error and skipped; the connection itself goes on.
// The caller gets an empty optional.
std::optional<wire::Frame> ClassicHubConnection::DecodeFrame(std::string_view text) {
  wire::Decoded<wire::Frame> frame = wire::ReadFrame(text);
  if (!frame.value) {
    RaiseError("Dropped " + frame.problem + ".");
  }
  return std::move(frame.value);
}

void ClassicHubConnection::ApplyFrame(const wire::Frame& frame, double now) {
  // Every decoded frame counts as a sign of life, even one that carries no messages.
  lastFrame_ = now;
  // A frame with an invocation reply is used for that alone; cursor and messages are not looked
  // at. Progress reports leave the invocation pending.
  if (frame.reply) {
    wire::Decoded<wire::InvocationReply> reply = wire::ReadInvocationReply(*frame.reply);
    if (!reply.value) {
      LogWarning("Hub: dropped " + Excerpt(reply.problem));
    } else if (!reply.value->progress) {
      Complete(reply.value->id, std::move(reply.value->result));
    }
    return;
  }
  if (frame.error) {
    Stop(*frame.error, Abort::No);
    return;
  }
  // A frame without a token or cursor leaves the last known one in place, so a later request can
  // still resume from it.
  if (frame.groupsToken) {
    groupsToken_ = *frame.groupsToken;
  }
  if (frame.cursor) {
    messageId_ = *frame.cursor;
  }
  // Messages are taken in before the init flag and the disconnect are acted on. On a Connected
  // link this queues the calls of a final frame ahead of Closed.
  for (const json::Json& message : frame.messages) {
    Receive(message);
  }
  if (frame.initialized) {
    // The flag lets one /start go out per Open, however often the server repeats its init frame.
    if (initialized_) {
      LogWarning("Hub: another init frame was ignored");
    } else {
      initialized_ = true;
      initDeadline_.reset();
      LogInfo("Hub: " + std::string(TransportName()) + " connected; starting");
      HttpRequest request;
      request.url = TransportUrl("start", false);
      start_ = net::Http::Send(std::move(request));
    }
  }
  if (frame.disconnected) {
    Stop("The server ended the connection.", Abort::No);
  }
}

void ClassicHubConnection::Receive(const json::Json& message) {
  if (wire::IsProgress(message)) {
    return;
  }
  wire::Decoded<wire::ServerCall> call = wire::ReadServerCall(message);
  if (!call.value) {
    LogWarning("Hub: dropped " + Excerpt(call.problem));
    return;
  }
  // The server's spelling of the hub name may differ in letter case from the configured one.
  if (!json::EqualsIgnoringCase(call.value->hub, options_.hub)) {
    LogWarning("Hub: dropped a call of " + Excerpt(call.value->method) + " for another hub, " +
               Excerpt(call.value->hub));
    return;
  }
  CallNotice notice{std::move(call.value->method), std::move(call.value->arguments)};
  if (state_ == ConnectionState::Connecting) {
    early_.push_back(std::move(notice));
  } else {
    outbox_.push_back(std::move(notice));
  }
}

void ClassicHubConnection::ReadSends() {
  // Ready ones first: a reply may complete another invocation than its own.
  std::vector<std::pair<std::string, HttpResponse>> ready;
  for (Invocation& invocation : invocations_) {
    if (std::optional<HttpResponse> response = Take(invocation.send)) {
      ready.emplace_back(invocation.id, std::move(*response));
    }
  }
  // OnSent leads to Complete, which erases from invocations_. Walking the copied ids keeps that
  // from breaking the loop over the vector.
  for (const auto& [id, response] : ready) {
    OnSent(id, response);
  }
}

void ClassicHubConnection::OnSent(const std::string& id, const HttpResponse& response) {
  if (!response.Ok()) {
    // Error is queued before the result, and it alone quotes the server's text; the result handler
    // gets the bare HTTP error.
    RaiseError("Sending invocation " + id + " failed: " + Describe(response));
    Complete(id, {.error = response.error});
    return;
  }
  if (!json::TrimBlanks(response.body).empty()) {
    const std::optional<json::Json> body = json::Parse(response.body);
    if (!body || !body->is_object()) {
      RaiseError("The reply to invocation " + id + " is not a JSON object.");
      Complete(id, {.error = "malformed reply"});
      return;
    }
    wire::Decoded<wire::InvocationReply> reply = wire::ReadInvocationReply(*body);
    if (!reply.value) {
      LogWarning("Hub: dropped " + Excerpt(reply.problem));
    } else if (!reply.value->progress) {
      // If the reply to "3" names "3", this call removes the invocation and the last Complete
      // below finds nothing. If it names "4", that one gets the value and "3" still ends below
      // without one.
      Complete(reply.value->id, std::move(reply.value->result));
    }
  }
  // A body naming no result of its own (empty, or a plain connection's): done, without a value.
  Complete(id, {.ok = true});
}

void ClassicHubConnection::Complete(const std::string& id, InvocationResult result) {
  const auto found = std::find_if(invocations_.begin(), invocations_.end(),
                                  [&](const Invocation& invocation) { return invocation.id == id; });
  // The first completion wins. A second one for the same id, or one for an unknown id, ends here,
  // so no handler runs twice.
  if (found == invocations_.end()) {
    return;
  }
  // The handler is moved out first because erase destroys the entry.
  ResultHandler done = std::move(found->done);
  invocations_.erase(found);
  if (done) {
    outbox_.push_back(ResultNotice{std::move(done), std::move(result)});
  }
}

void ClassicHubConnection::SetState(ConnectionState state) {
  const ConnectionState old = std::exchange(state_, state);
  // Setting the current state again is silent, so each queued notice marks a real change.
  if (old == state) {
    return;
  }
  // The steps of a connect go to the detailed log; a link made, lost or closed is a notable event.
  const bool step = state == ConnectionState::Authenticating || state == ConnectionState::Negotiating ||
                    state == ConnectionState::Connecting;
  Log(step ? LogLevel::Info : LogLevel::Notice,
      "Hub: " + std::string(ToString(old)) + " -> " + std::string(ToString(state)));
  outbox_.push_back(StateNotice{old, state});
  switch (state) {
    case ConnectionState::Connected:
      // The state left behind tells a regained link from a new one.
      outbox_.push_back(old == ConnectionState::Reconnecting ? Signal::Reconnected : Signal::Connected);
      break;
    case ConnectionState::Reconnecting:
      outbox_.push_back(Signal::Reconnecting);
      break;
    case ConnectionState::Closed:
      outbox_.push_back(Signal::Closed);
      break;
    default:
      break;
  }
}

void ClassicHubConnection::RaiseError(std::string text) {
  // The log gets an excerpt while the handlers get the whole text, so logging must come before the
  // move.
  LogWarning("Hub: " + Excerpt(text));
  outbox_.push_back(ErrorNotice{std::move(text)});
}

void ClassicHubConnection::Stop(std::optional<std::string> error, Abort abort) {
  // Once Closed, further failures are ignored, so Closed is raised once per Open.
  if (state_ == ConnectionState::Closed) {
    return;
  }
  // The error is queued ahead of the state change, so a handler of Closed has already heard the
  // reason.
  if (error) {
    RaiseError(std::move(*error));
  }
  // The token is empty until negotiation has succeeded, and without it there is no session to name
  // in an abort.
  if (abort == Abort::Yes && !negotiation_.connectionToken.empty()) {
    HttpRequest request;
    request.method = net::HttpMethod::Post;
    request.url = TransportUrl("abort", false);
    request.contentType = wire::kFormType;
    request.timeoutSeconds = kAbortTimeoutSeconds;
    // The request is handed to the pump, not stored in a member, so it does not depend on this
    // connection living on.
    App::Current().Part<HubPump>().Keep(net::Http::Send(std::move(request)));
  }
  negotiate_.reset();
  start_.reset();
  receive_.reset();
  inbox_.reset();
  channel_ = Channel::None;
  initDeadline_.reset();
  nextRequestAt_.reset();
  attemptDeadline_.reset();
  reconnectedAt_.reset();
  early_.clear();
  // The list is emptied before the state changes. For a Close with one invocation pending, the
  // handlers hear StateChanged, then Closed, then the result with "connection lost".
  std::vector<Invocation> pending = std::exchange(invocations_, {});
  SetState(ConnectionState::Closed);
  for (Invocation& invocation : pending) {
    if (invocation.done) {
      outbox_.push_back(ResultNotice{std::move(invocation.done), {.error = "connection lost"}});
    }
  }
}

// Builds the address of each request after negotiate. Token and cursor are form-encoded because
// they are opaque server text that may hold reserved characters. For "send" over long polling the
// query starts with transport=longPolling&clientProtocol=; cursor fields that are still empty are
// left out.
std::string ClassicHubConnection::TransportUrl(std::string_view path, bool cursorInQuery) const {
  std::vector<net::HttpHeader> fields{{"transport", std::string(TransportName())}};
  if (cursorInQuery && !groupsToken_.empty()) {
    fields.push_back({"groupsToken", groupsToken_});
  }
  if (cursorInQuery && !messageId_.empty()) {
    fields.push_back({"messageId", messageId_});
  }
  fields.push_back({"clientProtocol", std::string(wire::kClientProtocol)});
  fields.push_back({"connectionToken", negotiation_.connectionToken});
  fields.push_back({"connectionData", wire::ConnectionData(options_.hub)});
  return options_.url + "/" + std::string(path) + "?" + net::FormEncode(fields);
}

// The same two resume fields as form text by themselves, for a request that carries them outside
// the query.
std::string ClassicHubConnection::CursorForm() const {
  std::vector<net::HttpHeader> fields;
  if (!messageId_.empty()) {
    fields.push_back({"messageId", messageId_});
  }
  if (!groupsToken_.empty()) {
    fields.push_back({"groupsToken", groupsToken_});
  }
  return net::FormEncode(fields);
}

std::string_view ClassicHubConnection::TransportName() const {
  // These spellings go to the server in the transport field as well as to the log, so changing one
  // changes the protocol.
  return transport_ == Transport::ServerSentEvents ? "serverSentEvents" : "longPolling";
}

}  // namespace engine::hub
