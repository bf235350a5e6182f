// SPDX-License-Identifier: MIT
// Children in a grid of cells of cellSize, spacing apart; every child is sized to the cell. The first
// child goes in startCorner, the next along startAxis; the filled block of cells is placed by
// childAlignment. How many columns and rows:
//   Flexible          as many cells along startAxis as fit the group's inner size (at least 1)
//   FixedColumnCount  constraintCount columns
//   FixedRowCount     constraintCount rows
// It asks for: Flexible, at least one column and about a square's worth (ceil(sqrt(n))) preferred; the
// fixed constraints, exactly their columns or rows; the height for the rows the width gives.
// Defaults: 100 x 100 cells, no spacing, upper left, horizontal, Flexible, constraintCount 2.
#pragma once

#include "engine/base/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput(Axis axis) override;
  void SetLayout(Axis axis) override;

 private:
  // Cells that fit in `length` units of the axis, at least 1.
  int CellsFitting(Axis axis, float length) const;
};

}  // namespace engine::ui
