// SPDX-License-Identifier: MIT
#include "tools/standin-server/Rooms.h"

#include <algorithm>

#include "engine/json/Codec.h"

namespace standin {

using engine::json::Json;

bool Room::IsMember(const std::string& connection) const {
  return std::find(members.begin(), members.end(), connection) != members.end();
}

// A connection already seated always has a seat, so it can rejoin a full room. The test for 0 or
// less comes before the cast, which would turn a negative limit into a huge one.
bool Room::HasSeatFor(const std::string& connection) const {
  return IsMember(connection) || options.MaxPlayers <= 0 ||
         members.size() < static_cast<std::size_t>(options.MaxPlayers);
}

// A room of that name that is full gives Full and no second room is made. Whether the room is
// public is not looked at, so a private one can be joined by name.
JoinResult Rooms::JoinOrCreate(const std::string& connection, const RoomRequest& request) {
  for (Room& room : rooms_) {
    if (room.lobbyId == request.lobby && room.name == request.name) {
      return Seat(connection, room);
    }
  }
  return {JoinOutcome::Created, &Make(connection, request, request.name)};
}

// Full rooms are passed over, so the outcome is Joined or Created, never Full. The request's name
// is not used.
JoinResult Rooms::JoinRandom(const std::string& connection, const RoomRequest& request) {
  for (Room& room : rooms_) {
    if (room.lobbyId == request.lobby && room.isPublic && room.HasSeatFor(connection)) {
      return Seat(connection, room);
    }
  }
  // The name is built before Make advances nextRoom_, so name and id agree: with nextRoom_ at 3
  // both are "room-3".
  return {JoinOutcome::Created, &Make(connection, request, "room-" + std::to_string(nextRoom_))};
}

JoinResult Rooms::JoinById(const std::string& connection, const std::string& lobbyId,
                           const std::string& roomId) {
  Room* room = FindMutable(lobbyId, roomId);
  // The default JoinResult means NotFound with a null room.
  return room ? Seat(connection, *room) : JoinResult{};
}

JoinResult Rooms::JoinByName(const std::string& connection, const std::string& lobby,
                             const std::string& name) {
  for (Room& room : rooms_) {
    if (room.lobbyId == lobby && room.name == name) {
      return Seat(connection, room);
    }
  }
  return {};
}

JoinResult Rooms::Switch(const std::string& connection, const std::string& lobbyId,
                         const std::string& roomId) {
  const JoinResult result = JoinById(connection, lobbyId, roomId);
  // The other seats are given up only after the new one is taken, so a full or missing target
  // leaves the connection where it was. Rooms emptied here stay in the list, which also keeps
  // result.room valid.
  if (result.outcome == JoinOutcome::Joined) {
    for (Room& room : rooms_) {
      if (&room != result.room) {
        std::erase(room.members, connection);
      }
    }
  }
  return result;
}

// The seat is overwritten in place, so the order and number of members stay the same and no check
// against MaxPlayers is needed.
bool Rooms::TakeOver(const std::string& from, const std::string& to, const std::string& lobbyId,
                     const std::string& roomId) {
  Room* room = FindMutable(lobbyId, roomId);
  if (!room) {
    return false;
  }
  const auto seat = std::find(room->members.begin(), room->members.end(), from);
  if (seat == room->members.end()) {
    return false;
  }
  *seat = to;
  return true;
}

bool Rooms::Leave(const std::string& connection, const std::string& lobbyId, const std::string& roomId) {
  Room* room = FindMutable(lobbyId, roomId);
  if (!room || !room->IsMember(connection)) {
    return false;
  }
  std::erase(room->members, connection);
  if (room->members.empty()) {
    // Comparing addresses picks out exactly this room. The erase shifts the rooms after it, so
    // Room pointers obtained earlier must not be used afterwards.
    std::erase_if(rooms_, [room](const Room& r) { return &r == room; });
  }
  return true;
}

// Unlike Leave, this keeps rooms that become empty, so they can still be found and joined.
void Rooms::LeaveAll(const std::string& connection) {
  for (Room& room : rooms_) {
    std::erase(room.members, connection);
  }
}

// Both ids must match, as Open can use the same room id in two lobbies.
const Room* Rooms::Find(const std::string& lobbyId, const std::string& roomId) const {
  for (const Room& room : rooms_) {
    if (room.lobbyId == lobbyId && room.roomId == roomId) {
      return &room;
    }
  }
  return nullptr;
}

Json Rooms::ToJson() const {
  Json list = Json::array();
  for (const Room& room : rooms_) {
    list.push_back({{"LobbyId", room.lobbyId},
                    {"RoomId", room.roomId},
                    {"roomName", room.name},
                    {"Plugin", room.plugin},
                    {"IsPublicRoom", room.isPublic},
                    {"MaxPlayers", room.options.MaxPlayers},
                    {"members", room.members}});
  }
  return {{"rooms", std::move(list)}};
}

Room* Rooms::FindMutable(const std::string& lobbyId, const std::string& roomId) {
  return const_cast<Room*>(Find(lobbyId, roomId));
}

// The join methods seat through here when the room exists. A connection already in the room is
// Joined again without a second entry, so repeated joins do not use up seats.
JoinResult Rooms::Seat(const std::string& connection, Room& room) {
  if (!room.HasSeatFor(connection)) {
    return {JoinOutcome::Full, &room};
  }
  if (!room.IsMember(connection)) {
    room.members.push_back(connection);
  }
  return {JoinOutcome::Joined, &room};
}

// The room is private, so JoinRandom passes it over; its name is its id, so JoinByName finds it by
// that. It starts without members and stays until a Leave empties it.
bool Rooms::Open(const std::string& lobbyId, const std::string& roomId) {
  if (Find(lobbyId, roomId)) {
    return false;
  }
  Room room;
  room.lobbyId = lobbyId;
  room.roomId = roomId;
  room.name = roomId;
  room.isPublic = false;
  rooms_.push_back(std::move(room));
  return true;
}

// The maker is seated without a check against MaxPlayers. Adding to the vector can move all rooms,
// so the returned reference, like the pointer in a JoinResult, holds only until a room is next
// added or removed.
const Room& Rooms::Make(const std::string& connection, const RoomRequest& request, std::string name) {
  Room room;
  room.lobbyId = request.lobby;
  room.roomId = "room-" + std::to_string(nextRoom_++);
  room.name = std::move(name);
  room.plugin = request.plugin;
  room.isPublic = request.isPublic;
  room.options = request.options;
  room.members.push_back(connection);
  rooms_.push_back(std::move(room));
  return rooms_.back();
}

}  // namespace standin
