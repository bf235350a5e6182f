// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize, float pixelScale) const {
  return uiScaleMode == ScaleMode::ConstantPixelSize ? scaleFactor * pixelScale
                                                     : ScaleForScreenSize(screenSize);
}

float CanvasScaler::ScaleForScreenSize(Vector2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
    return 1;
  }
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Averaged in log space, so a screen twice as wide and half as tall as the reference gives 1 at 0.5.
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), match));
    }
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
  }
  return 1;
}

}  // namespace engine::ui
