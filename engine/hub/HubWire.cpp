// SPDX-License-Identifier: MIT
#include "engine/hub/HubWire.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"

namespace engine::hub::wire {
namespace {

using json::Json;

// A server's L larger than this is taken as this: nothing waits longer than an hour.
constexpr std::int64_t kMaxPollDelayMs = 3'600'000;

// The reply as the server writes it; the codec fills in what is missing.
struct NegotiateReply {
  // Member names double as the JSON names, which the codec matches exactly first and then ignoring
  // letter case.
  json::Text ConnectionToken;
  json::Text ConnectionId;
  // Optional, unlike the other times, so that an explicit null can be told from a missing member:
  // null empties it, a missing one keeps 20. For the plain doubles below, null keeps the default
  // too.
  std::optional<double> KeepAliveTimeout = 20;
  double DisconnectTimeout = 30;
  double ConnectionTimeout = 110;
  json::Text ProtocolVersion;
  double TransportConnectTimeout = 5;
  json::Text Error;
  ENGINE_RECORD(ConnectionToken, ConnectionId, KeepAliveTimeout, DisconnectTimeout, ConnectionTimeout,
                ProtocolVersion, TransportConnectTimeout, Error)
};

// Splits at the first dot and needs a whole integer on each side: "2.1" gives {2, 1}, while "2",
// "2." and "2.1.0" are refused.
bool IsSupportedVersion(std::string_view version) {
  const std::size_t dot = version.find('.');
  if (dot == std::string_view::npos) {
    return false;
  }
  int major = 0;
  int minor = 0;
  const char* end = version.data() + version.size();
  const auto majorEnd = std::from_chars(version.data(), version.data() + dot, major);
  const auto minorEnd = std::from_chars(version.data() + dot + 1, end, minor);
  // from_chars stops quietly at the first character that is not a digit, so the end pointers are
  // compared as well; without that "1.5x" would pass as 1.5.
  if (majorEnd.ec != std::errc{} || majorEnd.ptr != version.data() + dot || minorEnd.ec != std::errc{} ||
      minorEnd.ptr != end) {
    return false;
  }
  // Pairs compare major first, then minor as an integer: 1.10 is {1, 10} and lies above {1, 4},
  // where a decimal reading would put it below.
  const std::pair<int, int> found{major, minor};
  return found >= std::pair{1, 4} && found <= std::pair{2, 1};
}

// A time from the server: a positive number of seconds, else the default.
double Seconds(double value, double fallback, std::string_view name) {
  // Written so that NaN fails as well; zero, negative values and anything from 1e6 up get the
  // fallback.
  if (value > 0 && value < 1e6) {
    return value;
  }
  LogWarning("Hub: the negotiate reply's " + std::string(name) + " is out of range; the default is used");
  return fallback;
}

// Looks the name up in its exact case, unlike the codec. The pointer leads into `object` and must
// not outlive it; a member that holds JSON null is found, not reported as missing.
const Json* Member(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() ? &*found : nullptr;
}

// Converts nothing: a number or a boolean counts as missing here, though the codec would turn it
// into text.
std::optional<std::string> StringMember(const Json& object, const char* key) {
  const Json* member = Member(object, key);
  if (member == nullptr || !member->is_string()) {
    return std::nullopt;
  }
  return member->get<std::string>();
}

// The flag must be a number: 1 and 1.0 count, true and "1" do not.
bool IsOne(const Json& object, const char* key) {
  const Json* member = Member(object, key);
  return member != nullptr && member->is_number() && *member == 1;
}

// An error text as the server sent it, whatever its JSON kind.
std::string ErrorText(const Json& error) {
  // A string is taken without its JSON quotes; any other kind becomes compact JSON text.
  return error.is_string() ? error.get<std::string>() : json::Dump(error);
}

}  // namespace

Decoded<Negotiation> ReadNegotiation(std::string_view body) {
  const std::optional<Json> document = json::Parse(body);
  if (!document || !document->is_object()) {
    return {.problem = "The negotiate reply is not a JSON object."};
  }
  // Tested ahead of the token and the version, so that the log names the real reason and not a
  // member that such a reply may lack.
  if (document->contains("availableTransports")) {
    return {.problem = "The server is an ASP.NET Core SignalR server, which this client does not speak to."};
  }
  const auto reply = json::FromJson<NegotiateReply>(*document);
  // Comes before the token test because a refusal need not carry a token.
  if (reply.Error) {
    return {.problem = "The server refused the connection: " + *reply.Error};
  }
  // An empty token is refused like a missing one; the dereference of ConnectionToken below relies
  // on this.
  if (json::AsString(reply.ConnectionToken).empty()) {
    return {.problem = "The negotiate reply carries no connection token."};
  }
  if (!reply.ProtocolVersion || !IsSupportedVersion(*reply.ProtocolVersion)) {
    return {.problem = "The server's protocol version '" + json::AsString(reply.ProtocolVersion) +
                       "' is not supported (1.4 to 2.1 are)."};
  }
  Negotiation negotiation;
  negotiation.connectionToken = *reply.ConnectionToken;
  negotiation.connectionId = json::AsString(reply.ConnectionId);
  negotiation.protocolVersion = *reply.ProtocolVersion;
  // Missing gives 20; null, 0 or a negative number turns monitoring off without a warning; 1e6 or
  // more is out of range, so Seconds warns and returns 20.
  if (reply.KeepAliveTimeout && *reply.KeepAliveTimeout > 0) {
    negotiation.keepAliveTimeout = Seconds(*reply.KeepAliveTimeout, 20, "KeepAliveTimeout");
  } else {
    // Needed because a new Negotiation starts with 20 here.
    negotiation.keepAliveTimeout.reset();
  }
  negotiation.disconnectTimeout = Seconds(reply.DisconnectTimeout, 30, "DisconnectTimeout");
  negotiation.connectionTimeout = Seconds(reply.ConnectionTimeout, 110, "ConnectionTimeout");
  negotiation.transportConnectTimeout = Seconds(reply.TransportConnectTimeout, 5, "TransportConnectTimeout");
  return {.value = std::move(negotiation)};
}

Decoded<Frame> ReadFrame(std::string_view text) {
  Frame frame;
  // Must come before Parse, which reads blank text as JSON null; that would then be refused as not
  // an object.
  if (json::TrimBlanks(text).empty()) {
    return {.value = std::move(frame)};
  }
  const std::optional<Json> document = json::Parse(text);
  if (!document || !document->is_object()) {
    return {.problem = "a frame that is not a JSON object (" + std::to_string(text.size()) + " bytes)"};
  }
  // The whole document is passed on for ReadInvocationReply to decode, and the frame's other
  // fields keep their defaults.
  if (document->contains("I")) {
    frame.reply = *document;
    return {.value = std::move(frame)};
  }
  frame.cursor = StringMember(*document, "C");
  frame.groupsToken = StringMember(*document, "G");
  // An E that is null means no error.
  if (const Json* error = Member(*document, "E"); error != nullptr && !error->is_null()) {
    frame.error = ErrorText(*error);
  }
  frame.initialized = IsOne(*document, "S");
  frame.reconnect = IsOne(*document, "T");
  frame.disconnected = IsOne(*document, "D");
  // Clamped, then cut to whole milliseconds: -3 becomes 0, 1500.7 becomes 1500 and 1e30 becomes
  // 3600000. Without a numeric L the delay stays empty, which differs from 0.
  if (const Json* delay = Member(*document, "L"); delay != nullptr && delay->is_number()) {
    // As a double first: a float too large for an integer must not be converted.
    frame.pollDelayMs = static_cast<std::int64_t>(
        std::clamp(delay->get<double>(), 0.0, static_cast<double>(kMaxPollDelayMs)));
  }
  // Elements are copied unchecked; IsProgress and ReadServerCall judge them one by one, so one bad
  // message does not refuse the frame.
  if (const Json* messages = Member(*document, "M"); messages != nullptr && messages->is_array()) {
    frame.messages.assign(messages->begin(), messages->end());
  }
  return {.value = std::move(frame)};
}

// Ask this before ReadServerCall, which would refuse a progress update for having no H or M.
bool IsProgress(const Json& message) {
  return message.is_object() && message.contains("P");
}

Decoded<ServerCall> ReadServerCall(const Json& message) {
  if (!message.is_object()) {
    return {.problem = "a message that is not a JSON object"};
  }
  std::optional<std::string> hub = StringMember(message, "H");
  std::optional<std::string> method = StringMember(message, "M");
  if (!hub || !method) {
    return {.problem = "a message without its hub (H) or method (M)"};
  }
  const Json* arguments = Member(message, "A");
  // A missing or null A is a call without arguments and yields an empty array, so `arguments` is
  // an array in every decoded call.
  if (arguments != nullptr && !arguments->is_array() && !arguments->is_null()) {
    return {.problem = "the call of " + *method + " carries arguments (A) that are not an array"};
  }
  return {.value = ServerCall{std::move(*hub), std::move(*method),
                              arguments != nullptr && arguments->is_array() ? *arguments : Json::array()}};
}

Decoded<InvocationReply> ReadInvocationReply(const Json& reply) {
  const Json* id = reply.is_object() ? Member(reply, "I") : nullptr;
  // Integer ids become text, so 7 and "7" both give "7"; a float such as 7.0 is refused.
  if (id == nullptr || !(id->is_string() || id->is_number_integer())) {
    return {.problem = "an invocation reply without its id (I)"};
  }
  InvocationReply decoded;
  decoded.id = id->is_string() ? id->get<std::string>() : json::Dump(*id);
  // The result is filled in for progress updates too, and one without E gets ok = true, so look at
  // `progress` before taking the result as final.
  decoded.progress = reply.contains("P");
  if (const Json* error = Member(reply, "E"); error != nullptr && !error->is_null()) {
    decoded.result.error = ErrorText(*error);
    if (const Json* data = Member(reply, "D")) {
      decoded.result.value = *data;
    }
  } else {
    // Success means that E is missing or null; R may be absent, as for a method that returns
    // nothing.
    decoded.result.ok = true;
    if (const Json* value = Member(reply, "R")) {
      decoded.result.value = *value;
    }
  }
  return {.value = std::move(decoded)};
}

// For example, hub "chat", method "Send", arguments [1] and id 7 give
// {"H":"chat","M":"Send","A":[1],"I":7}. The arguments go in as given, so pass an array.
std::string InvocationText(std::string_view hub, std::string_view method, const Json& arguments,
                           std::int64_t id) {
  Json invocation = Json::object();
  invocation["H"] = hub;
  invocation["M"] = method;
  invocation["A"] = arguments;
  invocation["I"] = id;
  return json::Dump(invocation);
}

// Built as JSON and not by joining strings, so that quotes or backslashes in the name are escaped.
std::string ConnectionData(std::string_view hub) {
  Json entry = Json::object();
  entry["Name"] = hub;
  Json list = Json::array();
  list.push_back(std::move(entry));
  return json::Dump(list);
}

// The comparison is case-sensitive. Blank or broken text, or a Response that is missing or not a
// string, gives false.
bool IsStarted(std::string_view body) {
  const std::optional<Json> document = json::Parse(body);
  return document && document->is_object() && StringMember(*document, "Response") == "started";
}

}  // namespace engine::hub::wire
