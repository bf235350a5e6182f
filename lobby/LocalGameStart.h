// SPDX-License-Identifier: MIT
// The hand-over from the local set-up dialogs to the match: the table under "pk_game_data", the seat list
// under "pk_players_game_data" (both JSON, enumerations by name), offline mode on, then "_Game" loads at
// the end of the frame.
#pragma once

#include <string_view>
#include <vector>

#include "core/models/FieldTypes.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"

namespace ludo {

inline constexpr std::string_view kSelectPlayers = "Please select players!";

// A seat of a local table: the id is the profile's `UserId` followed by `idSuffix` (none for the own seat),
// the picture the built-in one of that name; every other field keeps its default.
LPlayerData LocalSeat(const Text& UserId, std::string_view idSuffix, std::int32_t Pos, std::string_view Name,
                      std::string_view picture, bool IsBot);

// Refuses a list of fewer than two seats with the toast kSelectPlayers and changes nothing (false);
// otherwise stores both entries, switches offline mode on and asks for "_Game" (true).
bool StartLocalGame(const TableInfoModel& tableInfo, const std::vector<LPlayerData>& seats);

}  // namespace ludo
