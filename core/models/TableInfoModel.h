// SPDX-License-Identifier: MIT
#pragma once

#include "core/Enums.h"
#include "core/models/FieldTypes.h"

namespace ludo {

// The table about to be played: the stored "pk_game_data" and the room property "TableInfo".
struct TableInfoModel {
  // Lobby and room names of the room join.
  Text LobbyName;
  Text RoomName;
  // Also the room's maximum player count.
  std::int32_t MaxPlayer = 4;
  GameType gameType = GameType::ONLINE;
  GameMode gameMode = GameMode::CLASSIC;
  // The player's chosen colour.
  PinColor pinColor = PinColor::red;
  // Stake and prize.
  double BetAmount = 0;
  double WinAmount = 0;
  // True when the table names a room to enter (private code, tournament, re-entry).
  bool IsJoinRoom = false;
  // Price of the even/odd option.
  std::int32_t EvenOddCost = 0;
  std::int32_t EvenOddCount = 0;
  std::int32_t MaxTurnSkip = 0;
  bool IsEnablePinIndex = false;
  bool IsEvenOddEnable = false;
  bool IsEnableAutoDiceRoll = false;
  // The room's player and empty-room time-to-live.
  std::int32_t PlayerTTL = 120;
  std::int32_t RoomTTL = 360;
  // Server plug-in name of the room join.
  Text Plugin = "LudoPlugin";
  Text LobbyId;
  Text RoomId;
  Text TableCharge;
  bool IsSearchingEnable = false;
  // The game-server address the match switches to before it joins the room.
  Text PluginUrl;
  // Tournament id.
  Text TId;
  // Player property "IsNewJoiner" of the room join.
  bool IsNewJoiner = true;
  bool IsClassicMode = false;
  ENGINE_RECORD(LobbyName, RoomName, MaxPlayer, gameType, gameMode, pinColor, BetAmount, WinAmount,
                IsJoinRoom, EvenOddCost, EvenOddCount, MaxTurnSkip, IsEnablePinIndex, IsEvenOddEnable,
                IsEnableAutoDiceRoll, PlayerTTL, RoomTTL, Plugin, LobbyId, RoomId, TableCharge,
                IsSearchingEnable, PluginUrl, TId, IsNewJoiner, IsClassicMode)
};

}  // namespace ludo
