// SPDX-License-Identifier: MIT
#include "engine/ui/Canvas.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

// Resolves a canvas's scale and root: both queries rest on RootCanvas, which walks the parents on
// each call, while the scaler lookup is cached until the top object's ComponentsVersion changes.
float Canvas::ScaleFactor() const {
  const Canvas& root = RootCanvas();
  const Object& top = root.Owner();
  if (top.ComponentsVersion() != scalerVersion_) {
    scalerVersion_ = top.ComponentsVersion();
    scaler_ = top.GetComponent<CanvasScaler>();
  }
  if (scaler_ != nullptr && scaler_->Enabled()) {
    return scaler_->ScaleFactorFor(Screen::Current().Size(), Screen::Current().PixelScale());
  }
  return root.scaleFactor;
}

bool Canvas::IsRootCanvas() const {
  return &RootCanvas() == this;
}

const Canvas& Canvas::RootCanvas() const {
  const Canvas* root = this;
  // Walks to the very top, so the last canvas found wins, enabled or not.
  for (const Object* above = Owner().Parent(); above != nullptr; above = above->Parent()) {
    if (const Canvas* canvas = above->GetComponent<Canvas>()) {
      root = canvas;
    }
  }
  return *root;
}

}  // namespace engine::ui
