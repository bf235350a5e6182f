// SPDX-License-Identifier: MIT
// Base of the layout groups: they place their layout children (active children with a RectTransform that
// do not ignore layout), in sibling order, inside the group's rectangle less its padding, and ask their
// parent for the size their children need. LayoutRebuilder calls them: CalculateLayoutInput(axis)
// children first, then SetLayout(axis) parents first; horizontal, then vertical, so heights may follow
// from the widths just given (wrapped text).
//
// A placed child is anchored to the group's left and top edges on the axis it is placed on; sizes and
// positions are written to its anchors, anchoredPosition and sizeDelta. The alignment puts spare room
// before, around or after the children.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void CalculateLayoutInput(Axis axis) = 0;
  virtual void SetLayout(Axis axis) = 0;

  // From the last CalculateLayoutInput of the axis (0 before any).
  float MinSize(Axis axis) const override { return totals_[Index(axis)].min; }
  float PreferredSize(Axis axis) const override { return totals_[Index(axis)].preferred; }
  float FlexibleSize(Axis axis) const override { return totals_[Index(axis)].flexible; }

 protected:
  LayoutGroup() = default;

  static int Index(Axis axis) { return static_cast<int>(axis); }
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform& OwnRect() const;
  void SetTotals(Axis axis, LayoutSizes totals) { totals_[Index(axis)] = totals; }
  // Where children that need `required` units (padding excluded) start on the axis, from the left or top
  // edge, the alignment sharing out the room left over in the group's `size` on the axis.
  float StartOffset(Axis axis, float required, float size) const;
  // Anchors the child to the left (horizontal) or top (vertical) edge, `position` in from it, `size` long.
  static void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size);

 private:
  LayoutSizes totals_[2];
};

}  // namespace engine::ui
