// SPDX-License-Identifier: MIT
// Something drawn in a RectTransform's rectangle: Image, Text. Drawn (DrawList.h) while it is enabled and
// its object active under an enabled canvas, in colour × tint with alpha multiplied by the canvas groups
// above. Takes the pointer while raycastTarget is set, even when fully transparent.
//
// Belongs on a UI object (CreateUiObject); Transform() on an object without a RectTransform is a broken
// invariant.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& Transform() const;
  // Set by the widget that gives this graphic its look (a button's state, a toggle's mark); white by
  // default. Kept apart from color so the widget and the app do not overwrite each other.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }

 protected:
  Graphic() = default;

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
