// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "match/board/BoardGeometry.h"

namespace ludo::board {
namespace {

// Checks the fixed board layout through the free functions PathOf, StartCell, Cells and
// ToBoardPosition, with no scene or fixture. A path is a list of indexes into Cells(), so the
// tests look each entry up there to reach its grid point, type and safety. Paths are checked both
// at their landmarks and step by step, the cells as one set, and the conversion to board units
// last.
constexpr std::array kColours{PinColor::red, PinColor::green, PinColor::yellow, PinColor::blue};

struct PathCase {
  PinColor colour;
  GridPoint start;
  GridPoint star;
  GridPoint arrow;      // path index 50
  GridPoint homeFirst;  // path index 51
  GridPoint homeLast;   // path index 55
  GridPoint winBox;     // path index 56
};

TEST(BoardGeometry, EachColourPathRunsFromItsCornerIntoTheCentre) {
  // Each row is the one before it turned a quarter about the centre (7, 7): red's start lies at
  // (-1, 6) from the centre, green's at (-6, -1). A change to one colour therefore needs the
  // matching change in the other three.
  const PathCase cases[] = {
      {PinColor::red, {6, 13}, {2, 8}, {7, 14}, {7, 13}, {7, 9}, {7, 7.67f}},
      {PinColor::green, {1, 6}, {6, 2}, {0, 7}, {1, 7}, {5, 7}, {6.33f, 7}},
      {PinColor::yellow, {8, 1}, {12, 6}, {7, 0}, {7, 1}, {7, 5}, {7, 6.33f}},
      {PinColor::blue, {13, 8}, {8, 12}, {14, 7}, {13, 7}, {9, 7}, {7.67f, 7}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.colour));
    const auto path = PathOf(c.colour);
    const auto& cells = Cells();
    EXPECT_EQ(cells[path[0]].at, c.start);
    EXPECT_EQ(cells[path[0]].type, CellType::Door);
    EXPECT_EQ(path[0], StartCell(c.colour));
    EXPECT_EQ(cells[path[kStarOffset]].at, c.star);
    EXPECT_EQ(cells[path[kStarOffset]].type, CellType::Star);
    EXPECT_EQ(cells[path[50]].at, c.arrow);
    EXPECT_EQ(cells[path[50]].type, CellType::Arrow);
    EXPECT_EQ(cells[path[51]].at, c.homeFirst);
    EXPECT_EQ(cells[path[55]].at, c.homeLast);
    EXPECT_EQ(cells[path[kWinBoxIndex]].at, c.winBox);
    EXPECT_EQ(cells[path[kWinBoxIndex]].type, CellType::WinBox);
  }
}

TEST(BoardGeometry, PathsStepToNeighbouringSquares) {
  for (PinColor colour : kColours) {
    SCOPED_TRACE(static_cast<int>(colour));
    const auto path = PathOf(colour);
    // The last step enters the win box, which stands inside the centre square.
    for (int i = 1; i < kWinBoxIndex; ++i) {
      const GridPoint a = Cells()[path[i - 1]].at;
      const GridPoint b = Cells()[path[i]].at;
      const float dc = std::abs(a.column - b.column);
      const float dr = std::abs(a.row - b.row);
      // The larger of the two distances counts, so a diagonal step such as (6, 9) to (5, 8)
      // passes, while a repeated square gives 0 and a skipped one 2.
      EXPECT_TRUE(std::max(dc, dr) == 1.0f) << "step " << i;
    }
    // A set drops duplicates, so the sizes agree only if no cell occurs twice, the win box
    // included.
    EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), std::size_t{kPathLength});
  }
}

TEST(BoardGeometry, SquaresAreDistinctAndOutsideTheYardsAndCentre) {
  std::set<std::pair<float, float>> seen;
  for (const CellGeometry& cell : Cells()) {
    if (cell.type == CellType::WinBox) {
      continue;
    }
    EXPECT_TRUE(seen.insert({cell.at.column, cell.at.row}).second) << "cell " << cell.id;
    const bool inArm = (cell.at.column >= 6 && cell.at.column <= 8) || (cell.at.row >= 6 && cell.at.row <= 8);
    // Columns 6 to 8 and rows 6 to 8 form the cross; where both bands meet is the centre. A point
    // such as (2, 2) lies in neither band and so in a yard.
    const bool inCentre = cell.at.column >= 6 && cell.at.column <= 8 && cell.at.row >= 6 && cell.at.row <= 8;
    EXPECT_TRUE(inArm && !inCentre) << "cell " << cell.id;
  }
  // The loop cannot notice an absent square; the total does.
  EXPECT_EQ(seen.size(), std::size_t{kTrackLength + kColourCount * kHomeColumnLength});
}

TEST(BoardGeometry, SafeCellsAreStartsStarsAndWinBoxes) {
  std::set<int> expected;
  for (PinColor colour : kColours) {
    expected.insert({StartCell(colour), StarCell(colour), WinBoxCell(colour)});
  }
  std::set<int> safe;
  for (const CellGeometry& cell : Cells()) {
    if (cell.isSafe) {
      safe.insert(cell.id);
    }
  }
  EXPECT_EQ(safe, expected);
  // Four colours with three cells each give 12, which also fails if two colours shared a cell.
  EXPECT_EQ(safe.size(), 12u);
}

TEST(BoardGeometry, BoardPositionsAreCentredWithYUp) {
  EXPECT_EQ(ToBoardPosition({7, 7}, 64), (engine::Vector2{0, 0}));
  // Column 0 is 7 squares left of the centre, -7 * 64 = -448; row 0 is 7 squares above it and
  // comes out positive, because rows count downwards.
  EXPECT_EQ(ToBoardPosition({0, 0}, 64), (engine::Vector2{-448, 448}));
  EXPECT_EQ(ToBoardPosition({14, 14}, 10), (engine::Vector2{70, -70}));
}

}  // namespace
}  // namespace ludo::board
