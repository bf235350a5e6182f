// SPDX-License-Identifier: MIT
// Sizes set by hand for layout groups and fitters, stronger than what the object's graphics or groups
// ask for (priority 1 against their 0). -1 leaves a value to the others. ignoreLayout takes the object
// out of its parent's layout group altogether (its own RectTransform is then left as it is).
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

class LayoutElement final : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  int layoutPriority = 1;

  float MinSize(Axis axis) const override { return axis == Axis::Horizontal ? minWidth : minHeight; }
  float PreferredSize(Axis axis) const override {
    return axis == Axis::Horizontal ? preferredWidth : preferredHeight;
  }
  float FlexibleSize(Axis axis) const override {
    return axis == Axis::Horizontal ? flexibleWidth : flexibleHeight;
  }
  int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace engine::ui
