// SPDX-License-Identifier: MIT
// How another player's mobile number shows wherever the table or the lobby names a player.
#pragma once

#include <string>
#include <string_view>

namespace ludo {

// The first eight characters and "**"; a shorter number still keeps its last two characters hidden, so
// "12345" gives "123**" and an empty one "**".
std::string MaskedMobileNo(std::string_view mobile);

}  // namespace ludo
