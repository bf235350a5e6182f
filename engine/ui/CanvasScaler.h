// SPDX-License-Identifier: MIT
// Sets the scale of the canvas on its object from the screen size (Canvas::ScaleFactor asks it).
//
//   ConstantPixelSize    scaleFactor times the screen's pixel scale (1 on a phone), whatever its size.
//   ScaleWithScreenSize  from the screen against referenceResolution:
//     MatchWidthOrHeight  2 ^ lerp(log2(width / ref width), log2(height / ref height), match), match
//                         limited to 0..1 (0 follows the width, 1 the height, 0.5 the geometric mean);
//     Expand              the smaller of width / ref width and height / ref height (all content visible);
//     Shrink              the larger of the two (the canvas fills the screen, content may be cut).
// Defaults: ConstantPixelSize, scaleFactor 1, reference 800 x 600, MatchWidthOrHeight with match 0.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  // Kept for sprites that are sized by units; sizes here are in pixels.
  float referencePixelsPerUnit = 100;

  // Constant pixel size: scaleFactor times the screen's pixel scale (Screen.h).
  float ScaleFactorFor(Vector2 screenSize, float pixelScale) const;

 protected:
  // The ScaleWithScreenSize computation; a scaler with another rule replaces it.
  virtual float ScaleForScreenSize(Vector2 screenSize) const;
};

}  // namespace engine::ui
