// SPDX-License-Identifier: MIT
// Children in a row (HorizontalLayoutGroup, left to right) or a column (VerticalLayoutGroup, top to
// bottom), `spacing` apart.
//
// With childControlWidth / childControlHeight the group sizes its children on that axis from what they
// ask for (LayoutUtility.h); without, it keeps their sizes and only places them. Along the row or column:
// each child gets its min size, then the room up to everyone's preferred size is shared in proportion,
// then room beyond that goes to children by their flexible sizes (childForceExpand counts every child
// as flexible 1 at least); room left with no one to take it is placed by childAlignment. Across: each
// child fills the group's inner size within its min and (unless flexible) preferred size, aligned by
// childAlignment when smaller.
//
// It asks for the sum of its children's sizes plus spacing and padding along, and the largest across.
// Defaults: spacing 0, control and force-expand on for both axes.
#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  void CalculateLayoutInput(Axis axis) override;
  void SetLayout(Axis axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(Axis along) : along_(along) {}

 private:
  LayoutSizes ChildSizes(const RectTransform& child, Axis axis) const;

  Axis along_;
  // What CalculateLayoutInput measured, for the SetLayout of the same axis that follows it in a rebuild
  // (nothing in between changes a child's sizes); each SetLayout uses it up.
  struct Measured {
    std::vector<RectTransform*> children;
    std::vector<LayoutSizes> sizes;
  };
  Measured measured_[2];
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Axis::Vertical) {}
};

}  // namespace engine::ui
