// SPDX-License-Identifier: MIT
// The texts of the classic hub protocol that the stand-in writes: frames, invocations, fixed replies and
// the real server's error messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"

namespace standin::wire {

// The hub's name as declared on the server; clients may send it in any letter case.
constexpr std::string_view kHubName = "Event";

constexpr std::string_view kJsonType = "application/json; charset=UTF-8";
constexpr std::string_view kStartedReply = "{ \"Response\": \"started\" }";
constexpr std::string_view kPongReply = "{ \"Response\": \"pong\" }";

constexpr std::string_view kUnknownTransport = "Protocol error: Unknown transport.";
constexpr std::string_view kMissingToken = "Protocol error: Missing connection token.";
constexpr std::string_view kBadToken = "The ConnectionId is in the incorrect format.";

enum class FrameKind {
  Messages,
  Init,       // "S":1, the transport is up
  Reconnect,  // "T":1, the server host is going away
};
// A persistent-connection frame: {"C":cursor[,"S":1|"T":1],"M":[messages]}. `messages` are JSON texts.
std::string Frame(std::string_view cursor, const std::vector<std::string>& messages,
                  FrameKind kind = FrameKind::Messages);
// A server-to-client invocation: {"H":"Event","M":method,"A":arguments}.
std::string Invocation(std::string_view method, const engine::json::Json& arguments);
// The reply to a client invocation: {"I":id}, or {"I":id,"E":error}.
std::string InvocationReply(std::string_view id, std::string_view error = {});
// "There was an error invoking Hub method 'hub.method'." with the names as the client sent them.
std::string InvocationError(std::string_view hub, std::string_view method);
// "'name' Hub could not be resolved."
std::string UnknownHub(std::string_view hub);

struct NegotiateValues {
  std::string url;
  std::string token;
  std::string connectionId;
  // 0 writes null: keep-alives are off.
  double keepAliveTimeout = 20;
  double disconnectTimeout = 30;
  double connectionTimeout = 110;
  std::string protocolVersion;
};
std::string NegotiateReply(const NegotiateValues& values);

// The protocol version the server answers for a client's "clientProtocol": the highest it knows that is
// not above the client's, between 1.2 and 2.0.
std::string ResolveProtocol(std::string_view clientProtocol);

}  // namespace standin::wire
