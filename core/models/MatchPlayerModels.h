// SPDX-License-Identifier: MIT
// A seat's player as the match receives it (event 5) and as the local set-up stores it.
#pragma once

#include "core/Enums.h"
#include "core/models/FieldTypes.h"

namespace ludo {

struct LPawnDataModel {
  // Pawn id 0..3.
  std::int32_t Index = 0;
  // Path index; -1 is the yard.
  std::int32_t Position = -1;
  ENGINE_RECORD(Index, Position)
};

// The four pawns of a seat, all in the yard.
inline std::vector<LPawnDataModel> PawnsInYard() {
  return {{0, -1}, {1, -1}, {2, -1}, {3, -1}};
}

// A player's statistics, carried as JSON text in `LPlayerData::HudData`.
struct HudDataModel {
  Text Earnings;
  Text GWon;
  Text WinR;
  Text TwoPWin;
  Text FourPWin;
  Text PvtTblWin;
  ENGINE_RECORD(Earnings, GWon, WinR, TwoPWin, FourPWin, PvtTblWin)
};

struct LPlayerData {
  Text UserId;
  // Server seat 0..3.
  std::int32_t Pos = 0;
  Text Name;
  Text MobNo;
  double Coins = 0;
  Text PicUrl;
  bool IsBot = false;
  std::int32_t WinRank = 0;
  PlayerState state = PlayerState::INACTIVE;
  std::vector<LPawnDataModel> PawnData = PawnsInYard();
  // A `HudDataModel` as JSON text.
  Text HudData = "";
  bool IsCanBuyEO = false;
  std::int32_t EOCount = 0;
  ENGINE_RECORD(UserId, Pos, Name, MobNo, Coins, PicUrl, IsBot, WinRank, state, PawnData, HudData, IsCanBuyEO,
                EOCount)
};

}  // namespace ludo
