// SPDX-License-Identifier: MIT
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Measures children and places them in a row or column. CalculateLayoutInput collects each child's
// ChildSizes into measured_ for the axis and reports the totals; SetLayout on the same axis then
// consumes those sizes and fits them to the group's actual size. Children on an axis the group
// does not control are measured by their sizeDelta and keep it.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, Axis axis) const {
  const bool horizontal = axis == Axis::Horizontal;
  LayoutSizes sizes;
  if (horizontal ? childControlWidth : childControlHeight) {
    sizes = LayoutSizesOf(child, axis);
  } else {
    sizes.min = AxisOf(child.sizeDelta, axis);
    sizes.preferred = sizes.min;
  }
  if (horizontal ? childForceExpandWidth : childForceExpandHeight) {
    sizes.flexible = std::max(sizes.flexible, 1.0f);
  }
  return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(Axis axis) {
  const float paddingTotal = axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
  Measured& measured = measured_[Index(axis)];
  measured.children = LayoutChildren();
  measured.sizes.clear();
  LayoutSizes totals{paddingTotal, paddingTotal, 0};
  for (const RectTransform* child : measured.children) {
    const LayoutSizes sizes = measured.sizes.emplace_back(ChildSizes(*child, axis));
    if (axis == along_) {
      // Every child brings one spacing with it; the surplus one is taken off after the loop, as
      // three children have two gaps.
      totals.min += sizes.min + spacing;
      totals.preferred += sizes.preferred + spacing;
      totals.flexible += sizes.flexible;
    } else {
      // Padding is added to each candidate because the running maximum already includes it.
      totals.min = std::max(totals.min, sizes.min + paddingTotal);
      totals.preferred = std::max(totals.preferred, sizes.preferred + paddingTotal);
      totals.flexible = std::max(totals.flexible, sizes.flexible);
    }
  }
  if (axis == along_ && !measured.children.empty()) {
    totals.min -= spacing;
    totals.preferred -= spacing;
  }
  // SetLayout divides by preferred minus min, which must not be negative.
  totals.preferred = std::max(totals.preferred, totals.min);
  SetTotals(axis, totals);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis) {
  const bool controls = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  const float size = AxisOf(OwnRect().Rect().Size(), axis);
  const float alignment = AlignmentOnAxis(childAlignment, axis);
  const std::vector<RectTransform*> children = LayoutChildren();
  Measured measured = std::exchange(measured_[Index(axis)], {});
  // If the children are not the ones measured, the stored sizes would belong to others by index,
  // so they are measured afresh.
  if (measured.children != children) {
    measured.sizes.clear();
    for (const RectTransform* child : children) {
      measured.sizes.push_back(ChildSizes(*child, axis));
    }
  }
  const auto place = [&](RectTransform& child, float position, float childSize) {
    if (controls) {
      SetChildAlongAxis(child, axis, position, childSize);
    } else {
      const float own = AxisOf(child.sizeDelta, axis);
      // An uncontrolled child is aligned inside its slot: 60 wide in a slot of 100 with alignment
      // 0.5, it moves in by 20.
      SetChildAlongAxis(child, axis, position + (childSize - own) * alignment, own);
    }
  };

  if (axis != along_) {
    const float inner = size - (axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
    for (std::size_t i = 0; i < children.size(); ++i) {
      const LayoutSizes& sizes = measured.sizes[i];
      // The outer max keeps the upper bound from falling below min, which std::clamp requires. A
      // child with min 50 and preferred 120 in an inner size of 200 gets 120, or 200 if flexible.
      const float upper = std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
      const float fill = std::clamp(inner, sizes.min, upper);
      place(*children[i], StartOffset(axis, fill, size), fill);
    }
    return;
  }

  const float paddingTotal = axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical();
  float position = axis == Axis::Horizontal ? padding.left : padding.top;
  const float surplus = size - PreferredSize(axis);
  float perFlexible = 0;
  if (surplus > 0) {
    if (FlexibleSize(axis) == 0) {
      // StartOffset is given the content without padding, while PreferredSize includes it.
      position = StartOffset(axis, PreferredSize(axis) - paddingTotal, size);
    } else {
      perFlexible = surplus / FlexibleSize(axis);
    }
  }
  // Between everyone's min and everyone's preferred size, each child gets the same share of its range.
  float towardsPreferred = 0;
  // Equal totals would divide by zero, and there is no range to share then.
  if (MinSize(axis) != PreferredSize(axis)) {
    // With totals of 100 and 300 and a size of 150 the share is 0.25, so a child ranging from 40
    // to 120 gets 60. Below the total min the clamp holds children at their min, and they run past
    // the group's end.
    towardsPreferred = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutSizes& sizes = measured.sizes[i];
    const float childSize = Lerp(sizes.min, sizes.preferred, towardsPreferred) + sizes.flexible * perFlexible;
    place(*children[i], position, childSize);
    position += childSize + spacing;
  }
}

}  // namespace engine::ui
