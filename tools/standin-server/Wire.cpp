// SPDX-License-Identifier: MIT
#include "tools/standin-server/Wire.h"

#include <array>
#include <charconv>

#include "engine/json/Codec.h"

namespace standin::wire {

using engine::json::Json;

// Builds the hub protocol's JSON texts as plain strings and keeps no state between calls. The
// replies and invocations are filled in as Json objects and dumped; a frame is joined by hand
// instead, since its messages, such as the results of Invocation and InvocationReply, are already
// JSON texts and go in unparsed. ResolveProtocol picks a version text that can go into the
// NegotiateReply values.
std::string Frame(std::string_view cursor, const std::vector<std::string>& messages, FrameKind kind) {
  // Written by hand so each message goes out exactly as it was queued.
  std::string frame = "{\"C\":" + engine::json::Dump(Json(std::string(cursor)));
  if (kind == FrameKind::Init) {
    frame += ",\"S\":1";
  } else if (kind == FrameKind::Reconnect) {
    frame += ",\"T\":1";
  }
  frame += ",\"M\":[";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    frame += (i == 0 ? "" : ",") + messages[i];
  }
  return frame + "]}";
}

std::string Invocation(std::string_view method, const Json& arguments) {
  Json invocation = Json::object();
  invocation["H"] = std::string(kHubName);
  invocation["M"] = std::string(method);
  invocation["A"] = arguments;
  return engine::json::Dump(invocation);
}

std::string InvocationReply(std::string_view id, std::string_view error) {
  Json reply = Json::object();
  reply["I"] = std::string(id);
  // An empty error leaves "E" out altogether, which is what marks the call as having succeeded.
  if (!error.empty()) {
    reply["E"] = std::string(error);
  }
  return engine::json::Dump(reply);
}

std::string InvocationError(std::string_view hub, std::string_view method) {
  return "There was an error invoking Hub method '" + std::string(hub) + "." + std::string(method) + "'.";
}

std::string UnknownHub(std::string_view hub) {
  return "'" + std::string(hub) + "' Hub could not be resolved.";
}

std::string NegotiateReply(const NegotiateValues& values) {
  Json reply = Json::object();
  reply["Url"] = values.url;
  reply["ConnectionToken"] = values.token;
  reply["ConnectionId"] = values.connectionId;
  // Negative values write null as well as 0.
  reply["KeepAliveTimeout"] = values.keepAliveTimeout > 0 ? Json(values.keepAliveTimeout) : Json(nullptr);
  reply["DisconnectTimeout"] = values.disconnectTimeout;
  reply["ConnectionTimeout"] = values.connectionTimeout;
  reply["TryWebSockets"] = false;
  reply["ProtocolVersion"] = values.protocolVersion;
  reply["TransportConnectTimeout"] = 5.0;
  reply["LongPollDelay"] = 0.0;
  return engine::json::Dump(reply);
}

std::string ResolveProtocol(std::string_view clientProtocol) {
  constexpr std::array<std::string_view, 5> kKnown{"1.2", "1.3", "1.4", "1.5", "2.0"};
  double requested = 0;
  const char* end = clientProtocol.data() + clientProtocol.size();
  // Only text that does not begin with a number in range falls back to 1.2; trailing characters
  // are ignored, so "1.5x" counts as 1.5.
  if (std::from_chars(clientProtocol.data(), end, requested).ec != std::errc()) {
    return std::string(kKnown.front());
  }
  std::string_view chosen = kKnown.front();
  // kKnown must stay in ascending order, because the last match wins: "1.45" passes 1.2, 1.3 and
  // 1.4 and gives "1.4". "3.0" gives "2.0", and "1.0" matches nothing and keeps "1.2".
  for (const std::string_view known : kKnown) {
    double value = 0;
    std::from_chars(known.data(), known.data() + known.size(), value);
    if (value <= requested + 1e-9) {
      chosen = known;
    }
  }
  return std::string(chosen);
}

}  // namespace standin::wire
