// SPDX-License-Identifier: MIT
// The size an object asks for on an axis, from the enabled ILayoutElement components on it (Image, Text,
// layout groups, LayoutElement). For each of min, preferred and flexible: the value of the highest
// priority among those with a say (>= 0), the largest among equals; 0 when none has a say. Preferred is
// never below min.
#pragma once

#include "engine/ui/Geometry.h"

namespace engine::ui {

class RectTransform;

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

LayoutSizes LayoutSizesOf(const RectTransform& rect, Axis axis);

// The object takes no part in its parent's layout group (an enabled LayoutElement with ignoreLayout).
bool IgnoresLayout(const RectTransform& rect);

}  // namespace engine::ui
