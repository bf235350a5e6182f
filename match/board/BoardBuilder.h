// SPDX-License-Identifier: MIT
// Builds the board in code under a canvas object: 15 by 15 squares of `cellSize` canvas units centred in
// the parent, the 76 cells of BoardGeometry.h, the four corner home panels with their yards and seat
// widgets (hidden until the match shows them), the centre with the win boxes and sixteen pawns in their
// yards. Cells and pawns are children of the board object (cells first, so pawns draw on top) and share
// its space, the board's centre at the origin.
//
//   Board
//     Cell0..Cell75        square image, mark icon, hidden splash dot
//     Home0..Home3         by colour: yard, blink, spots Spot0..3, seat widgets
//     Centre               the win-box triangles
//     Pawn0_0..Pawn3_3     Pawn<colour>_<id>: button, picture, ring, position text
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
  // By colour.
  std::array<engine::Ref<HomePanel>, kColourCount> homes;
  // By colour, then pawn id.
  std::array<std::array<engine::Ref<Pawn>, 4>, kColourCount> pawns;
};

Board BuildBoard(engine::ui::RectTransform& parent, float cellSize = kDefaultCellSize);

}  // namespace ludo::board
