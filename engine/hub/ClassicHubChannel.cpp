// SPDX-License-Identifier: MIT
// The receive channel of ClassicHubConnection: the event stream or the long-poll loop, keep-alive, the
// reconnects and their timers, with the JS client's timings.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/hub/ClassicHubConnection.h"

namespace engine::hub {
namespace {

using net::HttpRequest;
using net::HttpResponse;

// Receives the hub's frames through the request held in receive_. OpenChannel starts it,
// ReadStream or ReadPoll takes what arrived and hands decoded frames to ApplyFrame, and RunTimers
// acts on deadlines that have come due. Both transports plan their next request in nextRequestAt_,
// which is cleared before SendNextRequest opens it. A failure goes to TransportFailed when the
// connect gave no init frame, to Stop when the start is unfinished or the server refuses, and
// otherwise to a later reconnect.
constexpr double kStreamReconnectDelay = 2;
constexpr double kStreamAttemptTimeout = 3;
constexpr double kPollReconnectDelay = 3;
constexpr double kMaxReconnectedBackOff = 3600;

bool Reached(const std::optional<double>& deadline, double now) {
  // An unset deadline is never due. The epsilon accepts a time that rounding left just short of
  // the deadline.
  return deadline && now + Clock::kEpsilon >= *deadline;
}

// Retrying these is useless: the token or the identity is refused.
bool IsRefused(const HttpResponse& response) {
  return response.failure == net::HttpFailure::Status &&
         (response.statusCode == 400 || response.statusCode == 401 || response.statusCode == 403);
}

std::string Milliseconds(double seconds) {
  // Rounded, as a bare cast would cut: 1.0006 s gives 1001, not 1000.
  return std::to_string(static_cast<long long>(std::llround(seconds * 1000)));
}

}  // namespace

void ClassicHubConnection::OpenChannel(Channel channel) {
  HttpRequest request;
  if (transport_ == Transport::ServerSentEvents) {
    request.url = TransportUrl(channel == Channel::Connect ? "connect" : "reconnect", true);
    request.headers = {{"Accept", "text/event-stream"}};
    request.timeoutSeconds = 0;
    // Each stream has its own buffer, shared with its callback, so late bytes of a dropped request
    // cannot mix with the new stream's.
    inbox_ = std::make_shared<std::string>();
    request.onData = [inbox = inbox_](std::string_view bytes) { inbox->append(bytes); };
    // Half an event left from the old stream must not be joined to the first bytes of this one.
    events_ = {};
    streamOpen_ = false;
  } else {
    const char* path = channel == Channel::Connect ? "connect"
                       : channel == Channel::Poll  ? "poll"
                                                   : "reconnect";
    request.method = net::HttpMethod::Post;
    request.url = TransportUrl(path, false);
    request.contentType = wire::kFormType;
    request.body = channel == Channel::Connect ? "" : CursorForm();
    // The server may hold the request for the negotiated time, so the client's limit is that time
    // plus an allowance.
    request.timeoutSeconds = negotiation_.connectionTimeout + kHeldRequestAllowance;
  }
  channel_ = channel;
  receive_ = net::Http::Send(std::move(request));
}

void ClassicHubConnection::ReadStream(double now) {
  if (inbox_ && !inbox_->empty()) {
    const std::string bytes = std::exchange(*inbox_, {});
    // Any first bytes, even part of an event, show that a reconnect stream is open. They also
    // cancel a retry planned after the attempt's deadline, so a stream that opens late is kept.
    if (!std::exchange(streamOpen_, true) && channel_ == Channel::Reconnect) {
      attemptDeadline_.reset();
      nextRequestAt_.reset();
      if (state_ == ConnectionState::Reconnecting) {
        // Silence is counted anew from here; measured from the last frame before the break,
        // CheckKeepAlive could time out at once.
        lastFrame_ = now;
        SetState(ConnectionState::Connected);
      }
    }
    for (const std::string& data : events_.Feed(bytes)) {
      if (data == "initialized") {
        continue;
      }
      if (std::optional<wire::Frame> frame = DecodeFrame(data)) {
        ApplyFrame(*frame, now);
      }
      // A frame can close the connection, and the events after it are then dropped.
      if (state_ == ConnectionState::Closed) {
        return;
      }
    }
  }
  // Taken after the bytes, so data that arrived together with the end is still applied.
  if (std::optional<HttpResponse> ended = Take(receive_)) {
    OnStreamEnded(*ended, now);
  }
}

void ClassicHubConnection::OnStreamEnded(const HttpResponse& response, double now) {
  const std::string why = response.Ok() ? std::string("closed by the server") : response.error;
  inbox_.reset();
  if (!initialized_) {
    TransportFailed("the event stream ended (" + why + ")", now);
  } else if (state_ == ConnectionState::Connecting) {
    Stop("Error during start request: the event stream ended (" + why + ").", Abort::Yes);
  } else if (IsRefused(response)) {
    Stop("The server refused the reconnect (" + response.error + ").", Abort::No);
  } else {
    LogInfo("Hub: the event stream ended (" + why + ")");
    attemptDeadline_.reset();
    ScheduleStreamReconnect(now);
  }
}

void ClassicHubConnection::ScheduleStreamReconnect(double now) {
  // A time already planned stays: a stream's end, a silence and a missed attempt can each ask, and
  // a later call must not push the retry back.
  if (!nextRequestAt_) {
    nextRequestAt_ = now + kStreamReconnectDelay;
  }
}

void ClassicHubConnection::ReadPoll(double now) {
  const std::optional<HttpResponse> taken = Take(receive_);
  if (!taken) {
    return;
  }
  const HttpResponse& response = *taken;
  const Channel channel = std::exchange(channel_, Channel::None);
  if (!response.Ok()) {
    OnPollFailed(response, channel, now);
    return;
  }
  if (channel == Channel::Reconnect) {
    // The reply proves the reconnect, so the time at which it would have been assumed is no longer
    // needed.
    reconnectedAt_.reset();
    if (state_ == ConnectionState::Reconnecting) {
      SetState(ConnectionState::Connected);
    }
  }
  if (channel != Channel::Connect) {
    pollErrors_ = 0;
  }
  const std::optional<wire::Frame> frame = DecodeFrame(response.body);
  if (frame) {
    ApplyFrame(*frame, now);
    if (state_ == ConnectionState::Closed) {
      return;
    }
  }
  if (!initialized_) {
    TransportFailed("the connect reply carried no init frame", now);
    return;
  }
  // The next request at once, or after the server's delay; to /reconnect when the server asked for it.
  nextIsReconnect_ = frame && frame->reconnect;
  if (nextIsReconnect_) {
    LogInfo("Hub: the server asked for a reconnect");
    EnterReconnecting(now);
  }
  // A delay of 1500 gives 1.5 s. Without one the request is due now and leaves in this same call,
  // not at the next RunTimers.
  nextRequestAt_ = now + (frame && frame->pollDelayMs ? static_cast<double>(*frame->pollDelayMs) / 1000 : 0);
  if (Reached(nextRequestAt_, now)) {
    nextRequestAt_.reset();
    SendNextRequest(now);
  }
}

void ClassicHubConnection::OnPollFailed(const HttpResponse& response, Channel channel, double now) {
  reconnectedAt_.reset();
  if (channel == Channel::Connect) {
    TransportFailed(response.error, now);
  } else if (state_ == ConnectionState::Connecting) {
    Stop("Error during start request: the long poll failed (" + response.error + ").", Abort::Yes);
  } else if (IsRefused(response)) {
    Stop("Long polling request refused (" + response.error + "); stopping.", Abort::No);
  } else {
    ++pollErrors_;
    // Failures while already reconnecting only raise the count, so the error is not repeated for
    // each retry.
    if (state_ != ConnectionState::Reconnecting) {
      RaiseError("Long polling request failed: " + response.error);
    }
    EnterReconnecting(now);
    nextIsReconnect_ = true;
    nextRequestAt_ = now + kPollReconnectDelay;
  }
}

void ClassicHubConnection::SendNextRequest(double now) {
  if (transport_ == Transport::ServerSentEvents) {
    // The old stream goes only now, as the JS client closes it when the delay is over.
    receive_.reset();
    inbox_.reset();
    EnterReconnecting(now);
    LogInfo("Hub: reconnecting the event stream");
    OpenChannel(Channel::Reconnect);
    attemptDeadline_ = now + kStreamAttemptTimeout;
  } else if (nextIsReconnect_) {
    OpenChannel(Channel::Reconnect);
    // A held /reconnect may stay unanswered, so lasting this long without failing counts as
    // reconnected. The wait is 2^errors - 1 seconds: no errors give 0, one gives 1, three give 7,
    // and twelve would give 4095 and are capped at 3600.
    reconnectedAt_ = now + std::min(kMaxReconnectedBackOff, std::ldexp(1.0, pollErrors_) - 1);
  } else {
    OpenChannel(Channel::Poll);
  }
}

void ClassicHubConnection::CheckKeepAlive(double now) {
  // A planned request also turns the check off, or the timeout would be logged again on each call
  // until it is sent.
  if (transport_ != Transport::ServerSentEvents || state_ != ConnectionState::Connected ||
      !negotiation_.keepAliveTimeout || nextRequestAt_) {
    return;
  }
  const double timeout = *negotiation_.keepAliveTimeout;
  const double quiet = now - lastFrame_ + Clock::kEpsilon;
  // With a timeout of 20 s, a silence of 14 s logs one warning and 20 s plans a reconnect 2 s
  // later. The state stays Connected until that request is sent.
  if (quiet >= timeout) {
    LogWarning("Hub: keep-alive timed out after " + Milliseconds(timeout) + " ms; reconnecting");
    ScheduleStreamReconnect(now);
  } else if (quiet >= timeout * 2 / 3) {
    if (!std::exchange(slowLogged_, true)) {
      LogWarning("Hub: keep-alive missed; the connection may be slow or dead");
    }
  } else {
    slowLogged_ = false;
  }
}

bool ClassicHubConnection::CheckInactivity(double now) {
  // Stored in every state and before any return, so the gap measured is the one between two
  // successive calls.
  const double last = std::exchange(lastPump_, now);
  if ((state_ != ConnectionState::Connected && state_ != ConnectionState::Reconnecting) ||
      !negotiation_.keepAliveTimeout) {
    return true;
  }
  // With 30 s to disconnect and 20 s of keep-alive, a gap of 50 s between calls stops the
  // connection.
  const double window = negotiation_.disconnectTimeout + *negotiation_.keepAliveTimeout;
  if (now - last + Clock::kEpsilon < window) {
    return true;
  }
  Stop("The client has been inactive for " + Milliseconds(now - last) +
           " ms, beyond the inactivity timeout of " + Milliseconds(window) + " ms. Stopping the connection.",
       Abort::No);
  return false;
}

void ClassicHubConnection::RunTimers(double now) {
  if (state_ == ConnectionState::Closed) {
    return;
  }
  if (Reached(initDeadline_, now)) {
    TransportFailed("no init frame within " + Milliseconds(negotiation_.transportConnectTimeout) + " ms",
                    now);
    return;
  }
  // Tested before the retry timers, so no further request goes out once the time to reconnect is
  // used up.
  if (state_ == ConnectionState::Reconnecting &&
      Reached(reconnectingSince_ + negotiation_.disconnectTimeout, now)) {
    Stop("Couldn't reconnect within the configured timeout of " +
             Milliseconds(negotiation_.disconnectTimeout) + " ms, disconnecting.",
         Abort::No);
    return;
  }
  CheckKeepAlive(now);
  // An attempt sent at 0 s that stays silent is given up at 3 s and repeated at 5 s. Its request
  // is kept until then and may still open.
  if (Reached(attemptDeadline_, now)) {
    attemptDeadline_.reset();
    LogInfo("Hub: the reconnect stream did not open in time");
    ScheduleStreamReconnect(now);
  }
  if (Reached(reconnectedAt_, now)) {
    reconnectedAt_.reset();
    if (state_ == ConnectionState::Reconnecting) {
      SetState(ConnectionState::Connected);
    }
  }
  if (Reached(nextRequestAt_, now)) {
    nextRequestAt_.reset();
    SendNextRequest(now);
  }
}

void ClassicHubConnection::EnterReconnecting(double now) {
  // Other states are left alone. A repeated call while reconnecting must not move
  // reconnectingSince_, or steady retries would keep the disconnect timeout from ever running out.
  if (state_ == ConnectionState::Connected) {
    reconnectingSince_ = now;
    SetState(ConnectionState::Reconnecting);
  }
}

}  // namespace engine::hub
