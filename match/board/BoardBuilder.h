// SPDX-License-Identifier: MIT
// Builds the board in code under a canvas object: 15 by 15 squares of `cellSize` canvas units centred in
// the parent, the 76 cells of BoardGeometry.h, the four corner home panels with their yards and seat
// widgets (hidden until the match shows them), the centre with the win boxes and sixteen pawns in their
// yards. Cells and pawns are children of the board object (cells first, so pawns draw on top) and share
// its space, the board's centre at the origin.
//
//   Board
//     Cell0..Cell75        square image, mark icon, hidden splash dot
//     Home0..Home3         by corner: yard, blink, spots Spot0..3, seat widgets
//     Centre               the win-box triangles, drawn for a blue table (bottom blue, then red, green
//                          and yellow clockwise); the match turns them to the table's colour
//     Pawn0_0..Pawn3_3     Pawn<corner>_<id>: button, picture, ring, position text
//
// Corners are counted clockwise from the bottom left, each with its route of BoardGeometry.h (corner k's is
// PathOf(k)); the board comes painted in board order (corner k in colour k) until the match paints the
// table's colours (HomePanel::SetColor, the seats' pawn colours).
#pragma once

#include <array>

#include "core/Enums.h"
#include "engine/scene/Ref.h"
#include "match/board/BoardGeometry.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace ludo::board {

class Cell;
class HomePanel;
class Pawn;

inline constexpr float kDefaultCellSize = 64;

struct Board {
  engine::Ref<engine::ui::RectTransform> root;
  // By cell id.
  std::array<engine::Ref<Cell>, kCellCount> cells;
  // The win-box art.
  engine::Ref<engine::ui::RectTransform> centre;
  // By corner.
  std::array<engine::Ref<HomePanel>, kColourCount> homes;
  // By corner, then pawn id.
  std::array<std::array<engine::Ref<Pawn>, 4>, kColourCount> pawns;
};

Board BuildBoard(engine::ui::RectTransform& parent, float cellSize = kDefaultCellSize);

}  // namespace ludo::board
