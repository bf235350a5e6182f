// SPDX-License-Identifier: MIT
// The board's geometry as plain data: a 15 by 15 grid (column 0 left, row 0 top), a 52-cell track run
// clockwise, a home column of 5 cells and a win box per colour in the centre, and each colour's path of 57
// cells. The colours sit in the corners in board order, clockwise from the bottom left: red, green
// (top left), yellow (top right), blue (bottom right).
//
// Cell ids: the track cells are 0..51 in track order (red's start cell is 0), the home columns 52..71
// (52 + 5 * colour + step), the win boxes 72..75 (72 + colour). A colour's start cell is 13 track cells
// after the previous colour's; its star cell 8 track cells after its own start. Start, star and win-box
// cells are safe.
#pragma once

#include <array>
#include <cstddef>

#include "core/Enums.h"
#include "engine/base/Math.h"

namespace ludo::board {

inline constexpr int kGridSize = 15;
inline constexpr int kTrackLength = 52;
inline constexpr int kHomeColumnLength = 5;
inline constexpr int kColourCount = 4;
// Path indexes: 0 is the start cell, 56 the win box.
inline constexpr int kPathLength = 57;
inline constexpr int kWinBoxIndex = kPathLength - 1;
inline constexpr int kCellCount = kTrackLength + kColourCount * kHomeColumnLength + kColourCount;
inline constexpr int kStartSpacing = 13;
inline constexpr int kStarOffset = 8;

// One board square's spot on the grid. Win boxes stand between squares, in their colour's triangle.
struct GridPoint {
  float column = 0;
  float row = 0;
  bool operator==(const GridPoint&) const = default;
};

struct CellGeometry {
  int id = 0;
  GridPoint at;
  CellType type = CellType::None;
  bool isSafe = false;
  // Pawns sharing the cell stand one above another (the narrow win boxes left and right).
  bool isVertical = false;
  // Drawing order: rows further down draw later, so a pawn below overlaps the one above.
  int sortIndex = 0;
};

// The colour's place in board order (PinColor's values).
constexpr int ColourIndex(PinColor colour) {
  return static_cast<int>(colour);
}

// Track cell ids of the colour's start and star cells.
constexpr int StartCell(PinColor colour) {
  return ColourIndex(colour) * kStartSpacing;
}
constexpr int StarCell(PinColor colour) {
  return (StartCell(colour) + kStarOffset) % kTrackLength;
}
constexpr int WinBoxCell(PinColor colour) {
  return kTrackLength + kColourCount * kHomeColumnLength + ColourIndex(colour);
}

// Every cell, indexed by id.
const std::array<CellGeometry, kCellCount>& Cells();

// The 57 cell ids of the colour's path.
std::array<int, kPathLength> PathOf(PinColor colour);

// A grid spot's centre relative to the board's centre, in canvas units with y up, for squares
// `cellSize` wide.
engine::Vector2 ToBoardPosition(GridPoint at, float cellSize);

}  // namespace ludo::board
