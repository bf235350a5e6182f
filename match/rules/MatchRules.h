// SPDX-License-Identifier: MIT
// Path rules shared by the match controller, the offline dice generator and the computer player. Path
// indexes: -1 the yard, 0 the colour's start cell, TotalPosition the win box.
#pragma once

#include <array>

namespace ludo {

// Index of the last cell of every path (the win box); no pawn moves past it.
inline constexpr int TotalPosition = 56;
// Path indexes the computer player treats as safe targets.
inline constexpr std::array<int, 8> SafePositions{0, 8, 13, 21, 26, 34, 39, 47};

}  // namespace ludo
