// SPDX-License-Identifier: MIT
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Lays children out in equal cells. CalculateLayoutInput turns the child count and the constraint
// into a number of cells and reports the span they need; SetLayout then places the children. The
// horizontal steps must come before the vertical ones, which read the group's resulting width.
// Full positions are set in the vertical SetLayout, because in Flexible mode the columns can
// depend on the height too.
int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

// n cells need n - 1 gaps, so one gap is added to the length before dividing: 320 units with cells
// of 100 and gaps of 10 give 330 / 110 = 3.
int GridLayoutGroup::CellsFitting(Axis axis, float length) const {
  const float cell = AxisOf(cellSize, axis);
  const float gap = AxisOf(spacing, axis);
  // A cell and gap that add up to nothing would divide by zero below.
  if (cell + gap <= 0) {
    return 1;
  }
  // A tolerance so that cells filling the length exactly still count.
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInput(Axis axis) {
  const int count = static_cast<int>(LayoutChildren().size());
  // At least 1, since CeilDiv divides by it.
  const int fixed = std::max(constraintCount, 1);
  const float cell = AxisOf(cellSize, axis);
  const float gap = AxisOf(spacing, axis);
  const float paddingTotal = axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
  // With no cells the span is the padding alone; the max keeps the gap count from becoming -1.
  const auto span = [&](int cells) { return paddingTotal + cell * cells + gap * std::max(cells - 1, 0); };

  int minCells = 0;
  int preferredCells = 0;
  if (axis == Axis::Horizontal) {
    switch (constraint) {
      case Constraint::FixedColumnCount:
        minCells = preferredCells = fixed;
        break;
      case Constraint::FixedRowCount:
        minCells = preferredCells = CeilDiv(count, fixed);
        break;
      case Constraint::Flexible:
        minCells = 1;
        // Five children prefer ceil(2.24) = 3 columns, close to a square.
        preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        break;
    }
  } else {
    switch (constraint) {
      case Constraint::FixedColumnCount:
        minCells = CeilDiv(count, fixed);
        break;
      case Constraint::FixedRowCount:
        minCells = fixed;
        break;
      case Constraint::Flexible: {
        // The row count follows from the columns that fit, so the group's width must already be
        // final here.
        const float inner = OwnRect().Rect().width - padding.Horizontal();
        minCells = CeilDiv(count, CellsFitting(Axis::Horizontal, inner));
        break;
      }
    }
    preferredCells = minCells;
  }
  SetTotals(axis, {span(minCells), span(preferredCells), 0});
}

void GridLayoutGroup::SetLayout(Axis axis) {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int count = static_cast<int>(children.size());
  if (axis == Axis::Horizontal) {
    // Sizes first: wrapped children (text in cells) lay out their heights from these widths.
    for (RectTransform* child : children) {
      // The 0 is a provisional position; the vertical pass places the child on both axes.
      SetChildAlongAxis(*child, Axis::Horizontal, 0, cellSize.x);
    }
    return;
  }
  if (count == 0) {
    return;
  }
  const Vector2 size = OwnRect().Rect().Size();
  const int fixed = std::max(constraintCount, 1);
  int columns = 1;
  int rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      rows = CeilDiv(count, columns);
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = CeilDiv(count, rows);
      break;
    case Constraint::Flexible:
      columns = CellsFitting(Axis::Horizontal, size.x - padding.Horizontal());
      rows = CellsFitting(Axis::Vertical, size.y - padding.Vertical());
      break;
  }
  const bool rowsFirst = startAxis == Axis::Horizontal;
  // A line is a row when startAxis is horizontal and a column otherwise; perLine is how many
  // children it takes before the next begins.
  const int perLine = rowsFirst ? columns : rows;
  const int lines = CeilDiv(count, perLine);
  // In Flexible mode more lines than fit may be needed; the block then runs past the group's edge.
  const int blockColumns = rowsFirst ? std::min(columns, count) : lines;
  const int blockRows = rowsFirst ? lines : std::min(rows, count);
  // The block is measured by the cells in use, so two children in a group with room for five
  // columns are aligned as a block two cells wide.
  const float startX =
      StartOffset(Axis::Horizontal, cellSize.x * blockColumns + spacing.x * (blockColumns - 1), size.x);
  const float startY =
      StartOffset(Axis::Vertical, cellSize.y * blockRows + spacing.y * (blockRows - 1), size.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    // With three per row, child 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1.
    int column = rowsFirst ? i % perLine : i / perLine;
    int row = rowsFirst ? i / perLine : i % perLine;
    if (fromRight) {
      // Mirrors within the block, not the group: in a block of three columns, column 0 becomes 2,
      // and an unfinished last row keeps to the right.
      column = blockColumns - 1 - column;
    }
    if (fromBottom) {
      row = blockRows - 1 - row;
    }
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, Axis::Horizontal, startX + (cellSize.x + spacing.x) * column, cellSize.x);
    SetChildAlongAxis(child, Axis::Vertical, startY + (cellSize.y + spacing.y) * row, cellSize.y);
  }
}

}  // namespace engine::ui
