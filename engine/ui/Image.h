// SPDX-License-Identifier: MIT
// A sprite (or plain colour without one) drawn in the rectangle.
//
//   Simple   the sprite stretched over the rectangle; preserveAspect fits it inside instead.
//   Sliced   the border edges keep their size, the middle stretches.
//   Filled   only fillAmount (0..1, clamped when drawn) of it, by fillMethod from fillOrigin:
//              Horizontal  origin 0 left, 1 right
//              Vertical    origin 0 bottom, 1 top
//              Radial360   origin 0 bottom, 1 right, 2 top, 3 left; clockwise unless fillClockwise is off
//
// overrideSprite, when set, is drawn and measured in place of `sprite`, which stays underneath: a picture
// shown for a while over the widget's own.
//
// For layout it asks for the shown sprite's pixel size (the border widths when sliced); without one, 0.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image final : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpriteRef sprite;
  SpriteRef overrideSprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  // overrideSprite when set, else sprite.
  const SpriteRef& ActiveSprite() const { return overrideSprite != nullptr ? overrideSprite : sprite; }

  // Sizes the rectangle to the shown sprite's pixels; nothing without one.
  void SetNativeSize();

  float MinSize(Axis) const override { return 0; }
  float PreferredSize(Axis axis) const override;
  float FlexibleSize(Axis) const override { return -1; }
};

}  // namespace engine::ui
