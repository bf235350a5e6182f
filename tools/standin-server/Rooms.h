// SPDX-License-Identifier: MIT
// The game server's rooms: each lives in a lobby (its LobbyId is the lobby's name), has an id, a name, the
// options it was made with and the connections seated in it. MaxPlayers 0 or less means no limit. A room
// goes away when its last member leaves it with LeaveRoom; members whose connection dropped keep their
// seats (a reconnect keeps the connection id, and a new connection of the same user can take the seat
// over), and an aborted connection gives all of its seats up.
// Loop thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "net/HubModels.h"

namespace standin {

struct Room {
  std::string lobbyId;
  std::string roomId;
  std::string name;
  std::string plugin;
  bool isPublic = true;
  ludo::RoomOptions options;
  std::vector<std::string> members;

  bool HasSeatFor(const std::string& connection) const;
  bool IsMember(const std::string& connection) const;
};

enum class JoinOutcome { Created, Joined, Full, NotFound };

struct JoinResult {
  JoinOutcome outcome = JoinOutcome::NotFound;
  // The room joined, made or found full; null when none was found.
  const Room* room = nullptr;
};

// What a new room is made with.
struct RoomRequest {
  std::string lobby;
  std::string name;
  std::string plugin;
  bool isPublic = true;
  ludo::RoomOptions options;
};

class Rooms {
 public:
  // Joins the lobby's room of that name, or makes it.
  JoinResult JoinOrCreate(const std::string& connection, const RoomRequest& request);
  // Joins the first public room of the lobby with a free seat (one the connection sits in counts), or
  // makes one with a new name.
  JoinResult JoinRandom(const std::string& connection, const RoomRequest& request);
  JoinResult JoinById(const std::string& connection, const std::string& lobbyId, const std::string& roomId);
  // Joins the lobby's room of that name; makes none.
  JoinResult JoinByName(const std::string& connection, const std::string& lobby, const std::string& name);
  // Joins the room by its ids, then leaves every other room.
  JoinResult Switch(const std::string& connection, const std::string& lobbyId, const std::string& roomId);
  // Gives `from`'s seat in the room to `to`, in its place among the members; false when `from` has none.
  bool TakeOver(const std::string& from, const std::string& to, const std::string& lobbyId,
                const std::string& roomId);
  // Opens an empty private room with these ids, as a server does for a round it runs (a tournament's);
  // false when one of those ids is open already.
  bool Open(const std::string& lobbyId, const std::string& roomId);
  // False when the connection does not sit in that room.
  bool Leave(const std::string& connection, const std::string& lobbyId, const std::string& roomId);
  void LeaveAll(const std::string& connection);

  const Room* Find(const std::string& lobbyId, const std::string& roomId) const;
  // {"rooms":[{"LobbyId","RoomId","roomName","Plugin","IsPublicRoom","MaxPlayers","members":[..]}]}
  engine::json::Json ToJson() const;

 private:
  Room* FindMutable(const std::string& lobbyId, const std::string& roomId);
  JoinResult Seat(const std::string& connection, Room& room);
  const Room& Make(const std::string& connection, const RoomRequest& request, std::string name);

  std::vector<Room> rooms_;
  std::uint64_t nextRoom_ = 1;
};

}  // namespace standin
