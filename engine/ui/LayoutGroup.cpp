// SPDX-License-Identifier: MIT
#include "engine/ui/LayoutGroup.h"

#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Supplies the steps that concrete layout groups share when measuring and placing children: the
// list to lay out, gathered afresh on each call, the group's own rectangle, and the offset from
// which children are then anchored one by one.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> children;
  const Object& owner = Owner();
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
    const Object& child = owner.Child(i);
    if (!child.ActiveSelf()) {
      continue;
    }
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (rect != nullptr && !IgnoresLayout(*rect)) {
      children.push_back(rect);
    }
  }
  return children;
}

RectTransform& LayoutGroup::OwnRect() const {
  RectTransform* rect = Owner().GetComponent<RectTransform>();
  ENGINE_VERIFY(rect != nullptr);
  return *rect;
}

float LayoutGroup::StartOffset(Axis axis, float required, float size) const {
  const float inset = axis == Axis::Horizontal ? padding.left : padding.top;
  const float paddingTotal = axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
  // With size 100, required 60 and padding 10 on both sides, room is 20, and an alignment factor
  // of 0.5 starts at 20. Children too big for the group make room negative.
  const float room = size - required - paddingTotal;
  return inset + room * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) {
  child.SetInsetAndSizeFromParentEdge(
      axis == Axis::Horizontal ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

}  // namespace engine::ui
