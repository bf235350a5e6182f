// SPDX-License-Identifier: MIT
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

// Keeps the display values the host reports and raises Changed after the new values are stored, so
// handlers read the new state.
void Screen::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  // The safe area is part of the test, so repeating the same size still resets a cut-out set
  // earlier.
  if (width == width_ && height == height_ && safeArea_ == whole) {
    return;
  }
  width_ = width;
  height_ = height;
  safeArea_ = whole;
  Changed.Raise();
}

void Screen::SetSafeArea(const Rect& area) {
  if (area != safeArea_) {
    safeArea_ = area;
    Changed.Raise();
  }
}

void Screen::SetDpi(float dpi) {
  if (dpi != dpi_) {
    dpi_ = dpi;
    Changed.Raise();
  }
}

void Screen::SetPixelScale(float scale) {
  const float value = scale > 0 ? scale : 1;
  if (value != pixelScale_) {
    pixelScale_ = value;
    Changed.Raise();
  }
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  if (orientation != orientation_) {
    orientation_ = orientation;
    Changed.Raise();
  }
}

}  // namespace engine
