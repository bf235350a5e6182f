// SPDX-License-Identifier: MIT
// The hub's envelope and records. Members go to JSON in the order listed, enumerations by name; a new
// record has null texts, zero numbers and false flags.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/json/Enum.h"
#include "engine/json/Record.h"

namespace ludo {

ENGINE_ENUM(RequestType, int, RPC = 0, EVENT = 1, API = 2, GLOBAL = 3)
// No member 0: sent as decimal text under NetworkConstent::Method.
ENGINE_ENUM(Methods, int, JoinOrCreateRoom = 1, JoinRandomRoom = 2, JoinRoom = 3, ReJoinRoom = 4,
            SwitchRoom = 5)
ENGINE_ENUM(GameJoinMode, int, RandomJoin = 0, Join = 1, CreateAndJoin = 2)
// The member's name is the name of the one hub.
ENGINE_ENUM(Hubs, int, Event = 0)

struct BaseDataModel {
  RequestType Type = RequestType::RPC;
  engine::json::Text RoomId;
  engine::json::Text LobbyId;
  // Remote-call name, match-event code as decimal text, or API method name.
  engine::json::Text Method;
  engine::json::Text Message;
  // Nested in the envelope, never as JSON text inside a string.
  engine::json::Json Data;
  bool Status = false;
  // Echoed in the reply.
  std::int32_t ActionCode = 0;
  ENGINE_RECORD(Type, RoomId, LobbyId, Method, Message, Data, Status, ActionCode)
  // Never on the wire: the API request of this process an API reply answers (0 for none), so a reply
  // to a request that a newer one of its method replaced is known (HTTP replies come in any order).
  std::uint64_t requestNumber = 0;
};

// A room broadcast ("ChatMessage", "SendEmoji"), both ways.
struct BroadcastDataModel {
  engine::json::Text RoomId;
  engine::json::Text LobbyId;
  engine::json::Text Method;
  engine::json::Json Data;
  ENGINE_RECORD(RoomId, LobbyId, Method, Data)
};

// The server's reply to every room call.
struct RoomInfo {
  engine::json::Text Msg;
  engine::json::Text LobbyId;
  engine::json::Text RoomId;
  ENGINE_RECORD(Msg, LobbyId, RoomId)
};

// Sent with the user connect.
struct Actor {
  engine::json::Text UserId;
  engine::json::Text IpAddress;
  double Lat = 0;
  double Long = 0;
  engine::json::Text DeviceId;
  engine::json::Text UserToken;
  ENGINE_RECORD(UserId, IpAddress, Lat, Long, DeviceId, UserToken)
};

// The server's reply to the user connect.
struct LobbyInfo {
  engine::json::Text Msg;
  engine::json::Text LobbyId;
  ENGINE_RECORD(Msg, LobbyId)
};

struct RoomOptions {
  std::int32_t MaxPlayers = 0;
  std::int32_t PlayerTtl = 0;
  std::int32_t EmptyRoomTtl = 0;
  // Null until set, like every reference of a new record.
  std::optional<std::map<std::string, std::string>> CustomRoomProperties;
  std::optional<std::map<std::string, std::string>> PlayerProperties;
  ENGINE_RECORD(MaxPlayers, PlayerTtl, EmptyRoomTtl, CustomRoomProperties, PlayerProperties)
};

// The body of an HTTP API reply: the Base64 cipher of a BaseDataModel.
struct ApiDataModel {
  engine::json::Text Data;
  ENGINE_RECORD(Data)
};

}  // namespace ludo
