// SPDX-License-Identifier: MIT
// Game, stake and private-table records.
#pragma once

#include "core/Enums.h"
#include "core/models/FieldTypes.h"

namespace ludo {

// Reply of "currentgame", of the tournament join and of the tournament "currentgame".
struct CurrentGameDataModel {
  Text RoomName;
  Text LobbyId;
  Text RoomId;
  bool IsSearchingEnable = false;
  std::int32_t MaxPlayer = 0;
  double Bet = 0;
  GameMode gameMode{};
  Text PluginUrl;
  Text TId;
  Text LobbyName;
  ENGINE_RECORD(RoomName, LobbyId, RoomId, IsSearchingEnable, MaxPlayer, Bet, gameMode, PluginUrl, TId,
                LobbyName)
};

// Request of "getonlinegamebetlist".
struct OnlineGameBetReqModel {
  Text UserId;
  Text Lobby;
  std::int32_t Players = 0;
  ENGINE_RECORD(UserId, Lobby, Players)
};

// One entry of the "getonlinegamebetlist" reply.
struct OnlineGameBetResModel {
  Text BetId;
  double WinAmt = 0;
  double BetAmt = 0;
  Text OnlinePlayer;
  ENGINE_RECORD(BetId, WinAmt, BetAmt, OnlinePlayer)
};

// Request of "createpvttable".
struct CreatePvtTblReqModel {
  Text UserId;
  double BetAmount = 0;
  std::int32_t Players = 0;
  Text Game;
  Text GameMode;
  ENGINE_RECORD(UserId, BetAmount, Players, Game, GameMode)
};

struct CreatePvtTblResModel {
  Text TblId;
  ENGINE_RECORD(TblId)
};

struct JoinPvtTblReqModel {
  Text UserId;
  Text TblId;
  ENGINE_RECORD(UserId, TblId)
};

// Reply of "joinpvttable": no fields.
struct JoinPvtTblResModel {
  ENGINE_RECORD()
};

// Reply of "getpvttable".
struct PvtTblInfoModel {
  Text UserId;
  Text BetAmount;
  Text Players;
  Text TblId;
  Text Game;
  Text GameMode;
  Text WinAmt;
  ENGINE_RECORD(UserId, BetAmount, Players, TblId, Game, GameMode, WinAmt)
};

// Declared for "getgameinfo".
struct GameInfoResModel {
  ludo::GameType GameType{};
  ludo::GameMode GameMode{};
  // Zero, not a member, until a reply sets it.
  ludo::PlayersCount PlayersCount{};
  Text BetId;
  Text PinColor;
  ENGINE_RECORD(GameType, GameMode, PlayersCount, BetId, PinColor)
};

// One entry of the "getmygames" reply.
struct MyGames {
  Text Date;
  Text GameId;
  Text Game;
  Text Bet;
  Text GameStatus;
  ENGINE_RECORD(Date, GameId, Game, Bet, GameStatus)
};

// One entry of the "getgamewindetails" reply.
struct GameDetails {
  Text Game;
  Text UserId;
  Text Bet;
  Text WinRank;
  Text WinAmt;
  Text Date;
  Text WinDate;
  ENGINE_RECORD(Game, UserId, Bet, WinRank, WinAmt, Date, WinDate)
};

// Reply of "getonlineplayers".
struct OnlinePlayers {
  Text Classic;
  Text OneGoti;
  Text Tourney;
  Text ClassicFixTime;
  ENGINE_RECORD(Classic, OneGoti, Tourney, ClassicFixTime)
};

}  // namespace ludo
