// SPDX-License-Identifier: MIT
// The online table's names and its hand-over to the match. The names are what every client forms for the
// same table, so numbers are written in one form whatever the culture: GeneralNumber.
//
//   StakeListKey     "{gameType}_{gameMode}_{MaxPlayer}"              ONLINE_CLASSIC_2
//   OnlineLobbyName  "{gameType}_{gameMode}_{MaxPlayer}_{BetAmount}"  ONLINE_CLASSICFIXTIME_2_10
//   OnlineRoomName   "{gameType}_{gameMode}_{BetAmount}"              ONLINE_CLASSIC_12.5
//
// Enumerations are written by member name (a value outside the enumeration by its number).
#pragma once

#include <string>
#include <vector>

#include "core/models/GameModels.h"
#include "core/models/TableInfoModel.h"

namespace ludo {

inline constexpr std::string_view kInsufficientCoins = "Insufficient coin to play game!";

// The shortest text that reads back as the same double, with '.' and no grouping: 10 gives "10", 12.5
// "12.5", 0 "0". From 1e15 up and below 1e-4 in the exponent form "1E+15", "1E-05".
std::string GeneralNumber(double value);

std::string StakeListKey(const TableInfoModel& table);
std::string OnlineLobbyName(const TableInfoModel& table);
std::string OnlineRoomName(const TableInfoModel& table);

// By BetAmt, lowest first; rows of equal stakes keep the server's order.
std::vector<OnlineGameBetResModel> SortedBets(std::vector<OnlineGameBetResModel> bets);

// Whether the stored profile's coins (none stored: 0) cover the stake; a stake equal to them does.
bool CoinsCover(double BetAmt);

// The tapped stake on the table: BetAmount, both names and IsSearchingEnable set, the rest as it stands
// (WinAmount stays: the row's prize is not copied). Shows the loader "Connecting", stores the table under
// "pk_game_data" and asks for "_Game"; the loader belongs to the dialog hub, which outlives the load.
void StartOnlineGame(TableInfoModel& table, double BetAmt);

}  // namespace ludo
