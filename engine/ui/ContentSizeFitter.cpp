// SPDX-License-Identifier: MIT
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Object.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Sets the object's size on one axis per call, from its minimum or preferred layout size; without
// a RectTransform or a fit mode for that axis nothing happens.
void ContentSizeFitter::SetLayout(Axis axis) {
  const FitMode fit = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  RectTransform* rect = Owner().GetComponent<RectTransform>();
  if (fit == FitMode::Unconstrained || rect == nullptr) {
    return;
  }
  const LayoutSizes sizes = LayoutSizesOf(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace engine::ui
