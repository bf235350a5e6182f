// SPDX-License-Identifier: MIT
#include "tools/standin-server/HubEndpoint.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "tools/standin-server/Wire.h"

namespace standin {
namespace {

using Clock = Connections::Clock;
using engine::json::EqualsIgnoringCase;
using engine::json::Json;

// Serves a hub's connections over HTTP, as long polling or as a stream of server-sent events. A
// client negotiates for a token, connects, then calls the hub through /send while a poll or stream
// stays open for what comes back. The reply to /send tells only whether the call was taken;
// messages wait in Connections and leave through the receiver that the open request holds. Handle
// checks and routes a request, and Hold and Stream set up content providers that run after it has
// returned.
constexpr std::string_view kLongPolling = "longPolling";
constexpr std::string_view kServerSentEvents = "serverSentEvents";

void Text(httplib::Response& response, int status, std::string_view text) {
  response.status = status;
  response.set_content(std::string(text), "text/plain; charset=UTF-8");
}

void JsonReply(httplib::Response& response, std::string_view body) {
  response.status = 200;
  response.set_content(std::string(body), std::string(wire::kJsonType));
}

// Keeps an absent parameter apart from one that is present but empty; callers that don't care fold
// the two together with value_or.
std::optional<std::string> Param(const httplib::Request& request, const char* name) {
  // Query parameters come before form fields, so the query wins, as on the real server.
  if (!request.has_param(name)) {
    return std::nullopt;
  }
  return request.get_param_value(name);
}

// The hubs named by connectionData are all "Event" (any case); otherwise the reason, as the real server
// fails the request.
std::optional<std::string> CheckHubs(const httplib::Request& request) {
  const std::optional<std::string> data = Param(request, "connectionData");
  // Absent or empty connectionData passes, and so does an empty list, since the loop below then
  // has nothing to refuse.
  if (!data || data->empty()) {
    return std::nullopt;
  }
  const std::optional<Json> hubs = engine::json::Parse(*data);
  if (!hubs || !hubs->is_array()) {
    return "The connectionData is not a list of hubs.";
  }
  for (const Json& hub : *hubs) {
    const Json* name = hub.is_object() ? engine::json::detail::FindMember(hub, "name") : nullptr;
    // An entry without a string name is judged by its own JSON text, so it is refused and the
    // reason can show it. [{"name":"event"}] passes, while ["Event"] fails because its dumped text
    // includes the quotes.
    const std::string text = name && name->is_string() ? name->get<std::string>() : engine::json::Dump(hub);
    if (!EqualsIgnoringCase(text, wire::kHubName)) {
      return wire::UnknownHub(text);
    }
  }
  return std::nullopt;
}

Clock::duration Seconds(double seconds) {
  // The cast drops what is finer than a clock tick but keeps fractions of a second: 2.5 becomes
  // 2500 ms.
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool Write(httplib::DataSink& sink, const std::string& text) {
  return sink.write(text.data(), text.size());
}

}  // namespace

void HubEndpoint::Handle(const httplib::Request& request, httplib::Response& response, std::string_view base,
                         std::string_view suffix, const std::atomic<bool>& stopped) {
  response.set_header("X-Content-Type-Options", "nosniff");
  const auto is = [suffix](std::string_view name) { return EqualsIgnoringCase(suffix, name); };
  // Answered before the checks below, so a ping needs no hub, transport or token.
  if (is("/ping")) {
    JsonReply(response, wire::kPongReply);
    return;
  }
  if (const std::optional<std::string> bad = CheckHubs(request)) {
    Text(response, 500, *bad);
    return;
  }
  // Comes before the transport and token checks because the client gets its token from this reply.
  if (is("/negotiate")) {
    Negotiate(request, response, base);
    return;
  }
  const std::string transport = Param(request, "transport").value_or("");
  const bool longPolling = EqualsIgnoringCase(transport, kLongPolling);
  // Holds for every path from here on, /send and /abort included, so an unknown path without a
  // known transport gets 400 rather than 404.
  if (!longPolling && !EqualsIgnoringCase(transport, kServerSentEvents)) {
    Text(response, 400, wire::kUnknownTransport);
    return;
  }
  const std::optional<std::string> token = Param(request, "connectionToken");
  if (!token || token->empty()) {
    Text(response, 400, wire::kMissingToken);
    return;
  }
  const std::optional<std::string> id = Connections::IdOfToken(*token);
  if (!id) {
    Text(response, 400, wire::kBadToken);
    return;
  }
  connections_.Resolve(*id);
  const std::string_view kind = longPolling ? kLongPolling : kServerSentEvents;
  const std::optional<std::string> cursor = Param(request, "messageId");
  if (is("/connect")) {
    // A new connection has no cursor to resume from. The receiver supplies the starting one, and
    // the Init frame hands it to the client to send back as messageId.
    const Receiver receiver = connections_.OpenReceiver(*id, kind, std::nullopt);
    if (longPolling) {
      JsonReply(response, wire::Frame(receiver.cursor, {}, wire::FrameKind::Init));
    } else {
      Stream(response, receiver, true, stopped);
    }
  } else if (is("/reconnect")) {
    // Resumes from the client's last messageId, and no Init frame is sent, as the client already
    // has a cursor.
    const Receiver receiver = connections_.OpenReceiver(*id, kind, cursor.value_or(""));
    if (longPolling) {
      Hold(response, receiver, stopped);
    } else {
      Stream(response, receiver, false, stopped);
    }
  } else if (is("/poll")) {
    // Looked at before a receiver is opened, so a poll answered here opens none. The Reconnect
    // frame returns the client's own cursor, leaving its position unchanged.
    if (const std::optional<CloseMode> closed = connections_.TakeForgottenPoll(*id)) {
      if (*closed == CloseMode::Reconnect) {
        JsonReply(response, wire::Frame(cursor.value_or(""), {}, wire::FrameKind::Reconnect));
      } else {
        // Breaks off after the headers.
        response.set_chunked_content_provider(std::string(wire::kJsonType),
                                              [](std::size_t, httplib::DataSink&) { return false; });
      }
      return;
    }
    // Held as long polling whatever transport the query names.
    Hold(response, connections_.OpenReceiver(*id, kLongPolling, cursor.value_or("")), stopped);
  } else if (is("/start")) {
    JsonReply(response, wire::kStartedReply);
  } else if (is("/send")) {
    Send(request, response, *id);
  } else if (is("/abort")) {
    connections_.Abort(*id);
    hub_.Aborted(*id);
    Text(response, 200, "");
    response.set_header("Content-Type", "text/plain");
  } else {
    Text(response, 404, "Not found");
  }
}

void HubEndpoint::Negotiate(const httplib::Request& request, httplib::Response& response,
                            std::string_view base) {
  const ConnectionIdentity identity = connections_.Create();
  wire::NegotiateValues values;
  values.url = std::string(base);
  values.token = identity.token;
  values.connectionId = identity.id;
  // The client is told the full keep-alive timeout while Hold and Stream send at half of it, which
  // leaves room for a late one.
  values.keepAliveTimeout = timing_.keepAliveTimeout;
  values.disconnectTimeout = timing_.disconnectTimeout;
  values.connectionTimeout = timing_.connectionTimeout;
  values.protocolVersion = wire::ResolveProtocol(Param(request, "clientProtocol").value_or(""));
  JsonReply(response, wire::NegotiateReply(values));
}

void HubEndpoint::Send(const httplib::Request& request, httplib::Response& response, const std::string& id) {
  const std::optional<Json> invocation = engine::json::Parse(Param(request, "data").value_or(""));
  // The order matters: contains comes before the const operator[], which must not be used on a
  // missing key, and is_object also guards the value calls below, which throw on anything but an
  // object.
  if (!invocation || !invocation->is_object() || !invocation->contains("H") || !invocation->contains("M") ||
      !(*invocation)["H"].is_string() || !(*invocation)["M"].is_string()) {
    Text(response, 400, "Protocol error: the data field is not a hub invocation.");
    return;
  }
  const std::string hub = (*invocation)["H"].get<std::string>();
  const std::string method = (*invocation)["M"].get<std::string>();
  if (!EqualsIgnoringCase(hub, wire::kHubName)) {
    Text(response, 500, wire::UnknownHub(hub));
    return;
  }
  const Json callId = invocation->value("I", Json());
  // The call id goes back as text: "3" and 3 both give 3, and a missing id gives null.
  const std::string callText = callId.is_string() ? callId.get<std::string>() : engine::json::Dump(callId);
  const std::optional<std::string> refused = hub_.Invoke(id, method, invocation->value("A", Json::array()));
  // A refused call is still HTTP 200; the refusal travels in the body, beside the id that matches
  // it to the call.
  JsonReply(response, wire::InvocationReply(callText, refused ? wire::InvocationError(hub, method) : ""));
}

void HubEndpoint::Hold(httplib::Response& response, const Receiver& receiver,
                       const std::atomic<bool>& stopped) {
  // A deadline of now makes this a look at what is already waiting, so a backlog goes out as one
  // plain response. Any other status falls through and is met again by the wait in the provider.
  const WaitResult ready = connections_.Wait(receiver, receiver.cursor, Clock::now(), stopped);
  if (ready.status == WaitStatus::Messages) {
    JsonReply(response, wire::Frame(ready.cursor, ready.messages));
    return;
  }
  const bool keepAlive = timing_.keepAliveTimeout > 0;
  const Clock::duration interval = Seconds(timing_.keepAliveTimeout / 2);
  const Clock::time_point deadline = Clock::now() + Seconds(timing_.connectionTimeout);
  response.set_chunked_content_provider(
      std::string(wire::kJsonType),
      [this, receiver, &stopped, keepAlive, interval, deadline, nextKeepAlive = Clock::now() + interval](
          std::size_t, httplib::DataSink& sink) mutable {
        const WaitResult result = connections_.Wait(
            receiver, receiver.cursor, keepAlive ? std::min(nextKeepAlive, deadline) : deadline, stopped);
        if (result.status == WaitStatus::Cut) {
          return false;
        }
        if (result.status == WaitStatus::Timeout && Clock::now() < deadline) {
          nextKeepAlive += interval;
          // Leading spaces are legal JSON whitespace, so the body still parses once the frame
          // follows. A failed write returns false and ends the response.
          return sink.write(" ", 1);
        }
        // A poll that reaches its deadline, or is superseded or aborted, ends with an ordinary
        // Messages frame; a closed connection alone asks the client to reconnect.
        const wire::FrameKind kind =
            result.status == WaitStatus::Closed ? wire::FrameKind::Reconnect : wire::FrameKind::Messages;
        if (!Write(sink, wire::Frame(result.cursor, result.messages, kind))) {
          return false;
        }
        // Ends the chunked body properly; without it httplib would call the provider again and a
        // second frame would follow the first.
        sink.done();
        return true;
      });
}

void HubEndpoint::Stream(httplib::Response& response, const Receiver& receiver, bool init,
                         const std::atomic<bool>& stopped) {
  response.set_header("Cache-Control", "no-cache");
  const bool keepAlive = timing_.keepAliveTimeout > 0;
  // Without keep-alives the stream still looks at its connection now and then.
  const Clock::duration interval =
      keepAlive ? Seconds(timing_.keepAliveTimeout / 2) : std::chrono::seconds(1);
  response.set_chunked_content_provider(
      "text/event-stream",
      [this, receiver, init, &stopped, keepAlive, interval, started = false, cursor = receiver.cursor,
       nextKeepAlive = Clock::now() + interval](std::size_t, httplib::DataSink& sink) mutable {
        if (!started) {
          started = true;
          std::string head = "data: initialized\n\n";
          if (init) {
            head += "data: " + wire::Frame(cursor, {}, wire::FrameKind::Init) + "\n\n";
          }
          return Write(sink, head);
        }
        const WaitResult result = connections_.Wait(receiver, cursor, nextKeepAlive, stopped);
        switch (result.status) {
          case WaitStatus::Messages:
            // Moves past the batch so that the next wait doesn't return the same messages again.
            cursor = result.cursor;
            return Write(sink, "data: " + wire::Frame(cursor, result.messages) + "\n\n");
          case WaitStatus::Timeout:
            nextKeepAlive += interval;
            // With keep-alives off nothing is written, but true keeps the stream open for another
            // wait.
            return !keepAlive || Write(sink, "data: {}\n\n");
          case WaitStatus::Superseded:
          case WaitStatus::Aborted:
          case WaitStatus::Closed:
            // These three finish the stream cleanly, whereas Cut returns false and breaks it off
            // without the end of the chunked body.
            sink.done();
            return true;
          case WaitStatus::Cut:
            return false;
        }
        return false;
      });
}

}  // namespace standin
