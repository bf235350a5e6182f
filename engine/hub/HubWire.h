// SPDX-License-Identifier: MIT
// The classic hub protocol's messages, checked once at the boundary: the negotiate reply, the frames of the
// receive channel, the server's calls inside them and the replies to the client's invocations. A body that
// does not fit is refused with a text for the log; nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hub/HubConnection.h"
#include "engine/json/Record.h"

namespace engine::hub::wire {

// The protocol version this client asks for; servers answering 1.4 to 2.1 are accepted.
inline constexpr std::string_view kClientProtocol = "2.1";
// The content type of every POST: the form bodies of send and of the long polls.
inline constexpr std::string_view kFormType = "application/x-www-form-urlencoded; charset=UTF-8";

// A decoded value, or why there is none.
template <class T>
struct Decoded {
  std::optional<T> value{};
  std::string problem{};
};

// The negotiate reply; times in seconds, defaults for what the server left out.
struct Negotiation {
  std::string connectionToken{};
  std::string connectionId{};
  std::string protocolVersion{};
  // Empty when the server does not send keep-alives (no monitoring then).
  std::optional<double> keepAliveTimeout = 20;
  double disconnectTimeout = 30;
  double connectionTimeout = 110;
  double transportConnectTimeout = 5;
};

// Refuses a reply of an ASP.NET Core server (availableTransports), one carrying Error, one without a
// ConnectionToken, and protocol versions outside 1.4 to 2.1.
Decoded<Negotiation> ReadNegotiation(std::string_view body);

// One frame of the receive channel. An empty text (a long poll answered with blanks only) and the
// keep-alive {} are frames with nothing in them.
struct Frame {
  std::optional<std::string> cursor{};        // C: sent back as messageId
  std::optional<std::string> groupsToken{};   // G
  std::optional<std::string> error{};         // E: stop without abort
  bool initialized = false;                   // S:1, the transport is connected
  bool reconnect = false;                     // T:1, the server asks for a reconnect
  bool disconnected = false;                  // D:1, the server dropped the connection (old servers)
  std::optional<std::int64_t> pollDelayMs{};  // L: wait before the next poll
  std::vector<json::Json> messages{};         // M, in order
  // A top-level I: not a frame but the reply to an invocation.
  std::optional<json::Json> reply{};
};

// Blanks before the JSON (a held long poll's keep-alive spaces) are skipped.
Decoded<Frame> ReadFrame(std::string_view text);

// A server-to-client call inside M.
struct ServerCall {
  std::string hub;
  std::string method;
  json::Json arguments;  // an array
};

// True for a progress update of an invocation ({"I":"P|6","P":{...}}), which this client does not report.
bool IsProgress(const json::Json& message);
Decoded<ServerCall> ReadServerCall(const json::Json& message);

// The server's reply to one invocation: R (null when absent), or E with D as the value.
struct InvocationReply {
  std::string id;
  bool progress = false;
  InvocationResult result;
};
Decoded<InvocationReply> ReadInvocationReply(const json::Json& reply);

// {"H":hub,"M":method,"A":arguments,"I":id}, compact.
std::string InvocationText(std::string_view hub, std::string_view method, const json::Json& arguments,
                           std::int64_t id);
// [{"Name":hub}], compact.
std::string ConnectionData(std::string_view hub);
// True when the start reply's Response is "started".
bool IsStarted(std::string_view body);

}  // namespace engine::hub::wire
