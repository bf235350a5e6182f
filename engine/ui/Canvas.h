// SPDX-License-Identifier: MIT
// The root of a UI tree: graphics draw and take pointer input only under an enabled Canvas. The top-most
// canvas fills the screen (RectTransform.h); canvases nested in it draw inline with their parent unless
// overrideSorting is set.
//
// Draw order between canvases: by sortingOrder, lower first; equal orders in tree order (DrawList.h).
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler;

class Canvas final : public Component {
 public:
  int sortingOrder = 0;
  // For a nested canvas: draw in its own sortingOrder rather than inline in its parent's.
  bool overrideSorting = false;
  // The scale of a top-most canvas that has no enabled CanvasScaler.
  float scaleFactor = 1;

  // Canvas units to screen pixels: the top-most canvas's CanvasScaler when it has an enabled one, else
  // its scaleFactor. A nested canvas answers for its top-most one.
  float ScaleFactor() const;
  // Has no canvas above it.
  bool IsRootCanvas() const;
  const Canvas& RootCanvas() const;

 private:
  // The root canvas's scaler as last looked up, with that object's components' version then.
  mutable std::uint64_t scalerVersion_ = 0;
  mutable const CanvasScaler* scaler_ = nullptr;
};

}  // namespace engine::ui
