// SPDX-License-Identifier: MIT
// The hub "Event" of the game server. Every client method takes one argument, the Base64 cipher of a
// record's JSON under the game-server key, and answers (if at all) by invoking a method on the client:
//   ConnectUser(Actor)            -> OnConnectUser(LobbyInfo), or OnConnectUserFailed when UserId is empty
//   JoinRoom({"Method":"1"|"2"|"3"|"5", ...})
//                                 -> OnRoomJoined(RoomInfo) / OnSwitchRoom (5) / OnRoomJoinFailed
//   ReJoinRoom({"LobbyId","RoomId"}) -> OnRoomJoined, or OnRoomJoinFailed when the room is gone or full
//   LeaveRoom({"LobbyId","RoomId"})  -> OnLeaveRoom(RoomInfo)
//   PublicBroadcast(BroadcastDataModel) -> OnPublicBroadcast(the same) to every member of the room
//   OnRequestEvent(BaseDataModel) -> RPC: EventResponse with the scripted envelope, else the fixture's
//                                    answers (Fixtures.h: none, one or more), else the request echoed with
//                                    Status true; other types are only recorded
//   OnGlobalEvent(BaseDataModel)  -> recorded only
// Invoke runs on the HTTP thread of /send: it decrypts and records the call and hands it to the loop, so
// the answer always comes on a later turn of the loop, through the Outbox.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/Loop.h"
#include "tools/standin-server/Outbox.h"
#include "tools/standin-server/Recorder.h"
#include "tools/standin-server/Rooms.h"
#include "tools/standin-server/Scripts.h"

namespace standin {

class Hub {
 public:
  Hub(Loop& loop, Outbox& outbox, Recorder& recorder, const Scripts& scripts, const Fixtures& fixtures,
      std::string gameServerKey);

  // Any thread. Nothing when the call was taken; otherwise why it was refused (an unknown method, not one
  // text argument, a text that does not decrypt or is not JSON), which the client gets as the hub error.
  std::optional<std::string> Invoke(const std::string& connection, std::string_view method,
                                    const engine::json::Json& arguments);
  // Any thread: the client stopped, so its seats are given up.
  void Aborted(const std::string& connection);

  // Loop thread.
  const Rooms& RoomTable() const { return rooms_; }

 private:
  using Handler = void (Hub::*)(const std::string& connection, const engine::json::Json& argument);
  // The method's handler (null for one that is only recorded) and its name as declared.
  static std::optional<Handler> HandlerOf(std::string_view method, std::string& name);

  void ConnectUser(const std::string& connection, const engine::json::Json& actor);
  void JoinRoom(const std::string& connection, const engine::json::Json& fields);
  void ReJoinRoom(const std::string& connection, const engine::json::Json& fields);
  void LeaveRoom(const std::string& connection, const engine::json::Json& fields);
  void PublicBroadcast(const std::string& connection, const engine::json::Json& broadcast);
  void OnRequestEvent(const std::string& connection, const engine::json::Json& envelope);

  // Sends the method with the record's JSON, sealed, as its one argument.
  void Reply(std::vector<std::string> connections, std::string_view method, const engine::json::Json& record);
  void ReplyRoom(const std::string& connection, std::string_view method, std::string_view message,
                 const std::string& lobbyId, const std::string& roomId);

  Loop& loop_;
  Outbox& outbox_;
  Recorder& recorder_;
  const Scripts& scripts_;
  const Fixtures& fixtures_;
  const std::string key_;
  Rooms rooms_;
  // The UserId each connection connected with.
  std::map<std::string, std::string> users_;
};

}  // namespace standin
