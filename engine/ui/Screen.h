// SPDX-License-Identifier: MIT
// The display the app runs on, as the host reports it (the window, or the harness). Sizes are in pixels;
// the safe area is in screen space (origin bottom-left, y up; Geometry.h).
//
// The pixel scale is how many of its pixels stand for one pixel of the phone screen the app is laid out for:
// 1 on a phone (and in the harness); a desktop window showing that phone screen at half size has 0.5.
// Constant-pixel-size canvases scale by it, so they look on the window as they would on the phone.
//
// Defaults: 1080 x 1920 portrait, 160 dots per inch, pixel scale 1, the safe area the whole screen. SetSize
// resets the safe area to the whole screen, so a host that knows a cut-out sets it after the size. Changed is
// raised once by each setter call that changes something.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/App.h"
#include "engine/scene/Event.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen final : public AppPart {
 public:
  static Screen& Current() { return App::Current().Part<Screen>(); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const Rect& SafeArea() const { return safeArea_; }
  float Dpi() const { return dpi_; }
  float PixelScale() const { return pixelScale_; }
  ScreenOrientation Orientation() const { return orientation_; }

  // Sizes below 1 pixel are taken as 1.
  void SetSize(int width, int height);
  void SetSafeArea(const Rect& area);
  void SetDpi(float dpi);
  // Values of 0 or below are taken as 1.
  void SetPixelScale(float scale);
  void SetOrientation(ScreenOrientation orientation);

  Event<> Changed;

 private:
  int width_ = 1080;
  int height_ = 1920;
  Rect safeArea_{0, 0, 1080, 1920};
  float dpi_ = 160;
  float pixelScale_ = 1;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace engine
