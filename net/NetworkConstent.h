// SPDX-License-Identifier: MIT
// The hub protocol's strings: map keys, hub method names, form fields. The server matches them exactly.
#pragma once

#include <string_view>

namespace ludo {

struct NetworkConstent {
  NetworkConstent() = delete;

  // Keys of a room call.
  static constexpr std::string_view Lobby = "lobby";
  static constexpr std::string_view Method = "Method";
  static constexpr std::string_view RoomName = "roomName";
  static constexpr std::string_view RoomOption = "roomOptions";
  static constexpr std::string_view PluginName = "Plugin";
  static constexpr std::string_view IsPublicRoom = "IsPublicRoom";
  static constexpr std::string_view RoomId = "RoomId";
  static constexpr std::string_view LobbyId = "LobbyId";
  static constexpr std::string_view PlayerInfo = "PlayerInfo";
  // Form field of the HTTP API channel.
  static constexpr std::string_view Data = "Data";
  // Hub methods.
  static constexpr std::string_view LeaveRoom = "LeaveRoom";
  static constexpr std::string_view OnRequestEvent = "OnRequestEvent";
  static constexpr std::string_view ConnectUser = "ConnectUser";
  static constexpr std::string_view JoinRoom = "JoinRoom";
  static constexpr std::string_view RejoinRoom = "ReJoinRoom";
  static constexpr std::string_view PublicBroadcast = "PublicBroadcast";
  static constexpr std::string_view OnRequestGlobleEvent = "OnGlobalEvent";
  // Failure text when no server address is set.
  static constexpr std::string_view ERROR_SERVER_ADDRESS_NOT_FOUND = "Invelid server address!";
};

}  // namespace ludo
