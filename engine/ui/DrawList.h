// SPDX-License-Identifier: MIT
// The UI as drawn: every enabled Graphic on an active object with a RectTransform under an enabled Canvas,
// back to front. The window draws the items in order; the headless build only walks them; pointer input
// is routed by walking them front to back (Raycast.h).
//
// Order: canvases by sorting order, lower first (a nested canvas draws inline unless overrideSorting);
// equal orders in tree order. Within a canvas, parents before children and siblings in sibling order, so
// later siblings draw on top and SetAsLastSibling brings a subtree to the front. Objects without a
// RectTransform under a canvas are not drawn, nor anything below them.
//
// Collecting rebuilds the layout first (LayoutRebuilder.h).
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class Graphic;

struct DrawItem {
  const Graphic* graphic = nullptr;
  engine::Rect rect;  // in the graphic's own space
  Affine2 toScreen;
  Color color;                       // colour × tint, alpha × the canvas groups above
  std::optional<engine::Rect> clip;  // screen space, from masks above
  int sortingOrder = 0;              // of the canvas it draws in
  bool visible = true;               // false for a Mask's graphic with showMaskGraphic off
  bool blocksRaycasts = true;        // no canvas group above lets the pointer through
};

// Replaces the contents of `items`; keeping the vector from frame to frame saves allocations.
void CollectDrawList(std::vector<DrawItem>& items);
std::vector<DrawItem> DrawList();

}  // namespace engine::ui
