// SPDX-License-Identifier: MIT
// A private table's hand-over to the match, for both roads in (create and join): the lobby "PRIVATE"
// and the room named by the table's code (at most ten characters, which tells it from an online room).
#pragma once

#include <string>
#include <string_view>

#include "core/models/TableInfoModel.h"

namespace ludo {

inline constexpr std::string_view kPrivateLobbyName = "PRIVATE";

// LobbyName "PRIVATE" and RoomName `code` on the table, which is stored under "pk_game_data"; then
// "_Game" is asked for. The loader shown before stays: it belongs to the dialog hub, which outlives the
// load.
void EnterPrivateTable(TableInfoModel& table, std::string code);

}  // namespace ludo
