// SPDX-License-Identifier: MIT
// The places of a window program's widgets in its screenshot, for screenshot_check: one line each, the
// words saying what it is, then "x y width height" in pixels from the picture's bottom left.
#pragma once

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace marks {

// The rectangle on screen, upright, of an object's rectangle however it is turned.
inline engine::Rect OnScreen(const engine::Object& object) {
  const auto* transform = object.GetComponent<engine::ui::RectTransform>();
  if (transform == nullptr) {
    return {};
  }
  const engine::ui::RectGeometry geometry = transform->Geometry();
  const engine::Rect& rect = geometry.rect;
  const std::array<engine::Vector2, 4> corners{
      geometry.toScreen.Apply({rect.x, rect.y}), geometry.toScreen.Apply({rect.x + rect.width, rect.y}),
      geometry.toScreen.Apply({rect.x, rect.y + rect.height}),
      geometry.toScreen.Apply({rect.x + rect.width, rect.y + rect.height})};
  float left = corners[0].x;
  float right = left;
  float bottom = corners[0].y;
  float top = bottom;
  for (const engine::Vector2& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y);
    top = std::max(top, corner.y);
  }
  return {left, bottom, right - left, top - bottom};
}

inline void Mark(std::ofstream& out, std::string_view what, const engine::Object& object) {
  const engine::Rect rect = OnScreen(object);
  out << what << ' ' << static_cast<int>(rect.x) << ' ' << static_cast<int>(rect.y) << ' '
      << static_cast<int>(rect.width) << ' ' << static_cast<int>(rect.height) << '\n';
}

}  // namespace marks
