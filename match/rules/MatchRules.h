// SPDX-License-Identifier: MIT
// Path rules shared by the match controller, the offline dice generator and the computer player, and the
// plain view of a pawn the rules read. Path indexes: -1 the yard, 0 the colour's start cell, TotalPosition
// the win box. The rules are plain data: they include no seat or widget, take views and return views (or
// values), and the seats and the match controller apply what they decide to the widgets.
#pragma once

#include <array>

namespace ludo {

// Index of the last cell of every path (the win box); no pawn moves past it.
inline constexpr int TotalPosition = 56;
// Path indexes the computer player treats as safe targets.
inline constexpr std::array<int, 8> SafePositions{0, 8, 13, 21, 26, 34, 39, 47};

// A pawn as the rules see it (the seats make these from their pawns).
struct PawnView {
  int ID = 0;  // 0..3 within its seat
  int Position = -1;
  // The cell it stands on; -1 in the yard.
  int CellId = -1;
  bool IsWin = false;
  bool IsSafe = true;
};

}  // namespace ludo
