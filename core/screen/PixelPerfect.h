// SPDX-License-Identifier: MIT
// A canvas scaler for canvases that follow the screen size: it starts in ScaleWithScreenSize mode and
// computes the scale from the size of the display the canvas draws on against the reference resolution
// (CanvasScaler.h: shrink, expand, or 2 ^ (log2(w / ref w) + (log2(h / ref h) - log2(w / ref w)) * m)).
// This engine draws every canvas on the one screen, without cameras or further displays, so that size
// is the screen's. Put it on the canvas's object in place of a CanvasScaler.
#pragma once

#include "engine/ui/CanvasScaler.h"

namespace ludo {

class PixelPerfect final : public engine::ui::CanvasScaler {
 public:
  PixelPerfect() { uiScaleMode = ScaleMode::ScaleWithScreenSize; }
};

}  // namespace ludo
