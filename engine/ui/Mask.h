// SPDX-License-Identifier: MIT
// Clipping: everything below the object is drawn, and takes the pointer, only inside the object's
// rectangle on the screen (its bounds when the rectangle is turned). Masks nest by intersecting.
//
//   Mask        uses the graphic on its object as the shape; showMaskGraphic false keeps that graphic
//               from being drawn while it still takes the pointer.
//   RectMask2D  clips by the rectangle alone.
// A disabled mask clips nothing.
#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
};

class RectMask2D final : public Component {};

}  // namespace engine::ui
