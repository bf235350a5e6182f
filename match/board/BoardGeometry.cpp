// SPDX-License-Identifier: MIT
#include "match/board/BoardGeometry.h"

#include <cmath>

namespace ludo::board {
namespace {

struct Run {
  int column;
  int row;
  int dColumn;
  int dRow;
  int count;
};

// The track clockwise from red's start cell, one cell up from the bottom edge in the bottom arm's left
// column. The steps from an arm into the next one cut the corner of the centre square.
constexpr std::array<Run, 13> kTrackRuns{{
    {6, 13, 0, -1, 5},  // up the bottom arm
    {5, 8, -1, 0, 6},   // left along the lower row of the left arm
    {0, 7, 0, 0, 1},    // the left end
    {0, 6, 1, 0, 6},    // right along the upper row
    {6, 5, 0, -1, 6},   // up the top arm's left column
    {7, 0, 0, 0, 1},    // the top end
    {8, 0, 0, 1, 6},    // down the right column
    {9, 6, 1, 0, 6},    // right along the right arm's upper row
    {14, 7, 0, 0, 1},   // the right end
    {14, 8, -1, 0, 6},  // left along the lower row
    {8, 9, 0, 1, 6},    // down the bottom arm's right column
    {7, 14, 0, 0, 1},   // the bottom end
    {6, 14, 0, 0, 1},   // the bottom arm's left column, last row
}};

struct HomeColumn {
  int column;
  int row;
  int dColumn;
  int dRow;
  GridPoint winBox;
};

// From the track towards the centre, in board order; each win box sits in its colour's centre triangle.
constexpr std::array<HomeColumn, kColourCount> kHomeColumns{{
    {7, 13, 0, -1, {7.0f, 7.67f}},  // red, from the bottom
    {1, 7, 1, 0, {6.33f, 7.0f}},    // green, from the left
    {7, 1, 0, 1, {7.0f, 6.33f}},    // yellow, from the top
    {13, 7, -1, 0, {7.67f, 7.0f}},  // blue, from the right
}};

int SortIndexOf(GridPoint at) {
  return static_cast<int>(std::lround(at.row)) * kGridSize + static_cast<int>(std::lround(at.column));
}

std::array<CellGeometry, kCellCount> MakeCells() {
  std::array<CellGeometry, kCellCount> cells{};
  int id = 0;
  for (const Run& run : kTrackRuns) {
    for (int k = 0; k < run.count; ++k, ++id) {
      cells[id].at = {static_cast<float>(run.column + run.dColumn * k),
                      static_cast<float>(run.row + run.dRow * k)};
    }
  }
  for (int colour = 0; colour < kColourCount; ++colour) {
    const auto pin = static_cast<PinColor>(colour);
    cells[StartCell(pin)].type = CellType::Door;
    cells[StartCell(pin)].isSafe = true;
    cells[StarCell(pin)].type = CellType::Star;
    cells[StarCell(pin)].isSafe = true;
    // The last track cell before the home column points the way in.
    cells[(StartCell(pin) + kTrackLength - 2) % kTrackLength].type = CellType::Arrow;

    const HomeColumn& home = kHomeColumns[colour];
    for (int k = 0; k < kHomeColumnLength; ++k) {
      CellGeometry& cell = cells[kTrackLength + colour * kHomeColumnLength + k];
      cell.at = {static_cast<float>(home.column + home.dColumn * k),
                 static_cast<float>(home.row + home.dRow * k)};
    }
    CellGeometry& winBox = cells[WinBoxCell(pin)];
    winBox.at = home.winBox;
    winBox.type = CellType::WinBox;
    winBox.isSafe = true;
    winBox.isVertical = home.dColumn != 0;
  }
  for (int i = 0; i < kCellCount; ++i) {
    cells[i].id = i;
    cells[i].sortIndex = SortIndexOf(cells[i].at);
  }
  return cells;
}

}  // namespace

const std::array<CellGeometry, kCellCount>& Cells() {
  static const std::array<CellGeometry, kCellCount> cells = MakeCells();
  return cells;
}

std::array<int, kPathLength> PathOf(PinColor colour) {
  std::array<int, kPathLength> path{};
  const int start = StartCell(colour);
  for (int i = 0; i < kTrackLength - 1; ++i) {
    path[i] = (start + i) % kTrackLength;
  }
  for (int k = 0; k < kHomeColumnLength; ++k) {
    path[kTrackLength - 1 + k] = kTrackLength + ColourIndex(colour) * kHomeColumnLength + k;
  }
  path[kWinBoxIndex] = WinBoxCell(colour);
  return path;
}

engine::Vector2 ToBoardPosition(GridPoint at, float cellSize) {
  const float centre = (kGridSize - 1) / 2.0f;
  return {(at.column - centre) * cellSize, (centre - at.row) * cellSize};
}

}  // namespace ludo::board
