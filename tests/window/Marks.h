// SPDX-License-Identifier: MIT
// The marks beside a window's screenshot: one place a line, "WORDS... x y width height" in pixels from the
// picture's bottom left, read by screenshot_check.
#pragma once

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace ludo::window {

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

// The part of an object's rectangle the player sees: inside the screen and every mask above it.
inline engine::Rect Visible(const engine::Object& object) {
  engine::Rect rect = OnScreen(object);
  const auto clip = [&rect](const engine::Rect& by) {
    const float left = std::max(rect.x, by.x);
    const float bottom = std::max(rect.y, by.y);
    const float right = std::min(rect.x + rect.width, by.x + by.width);
    const float top = std::min(rect.y + rect.height, by.y + by.height);
    rect = {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
  };
  const engine::Vector2 screen = engine::Screen::Current().Size();
  clip({0, 0, screen.x, screen.y});
  for (const engine::Object* at = object.Parent(); at != nullptr; at = at->Parent()) {
    const auto* mask = at->GetComponent<engine::ui::Mask>();
    const auto* rectMask = at->GetComponent<engine::ui::RectMask2D>();
    if ((mask != nullptr && mask->Enabled()) || (rectMask != nullptr && rectMask->Enabled())) {
      clip(OnScreen(*at));
    }
  }
  return rect;
}

inline void Mark(std::ofstream& out, std::string_view what, const engine::Object& object) {
  const engine::Rect rect = OnScreen(object);
  out << what << ' ' << static_cast<int>(rect.x) << ' ' << static_cast<int>(rect.y) << ' '
      << static_cast<int>(rect.width) << ' ' << static_cast<int>(rect.height) << '\n';
}

}  // namespace ludo::window
