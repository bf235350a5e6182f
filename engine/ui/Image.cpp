// SPDX-License-Identifier: MIT
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Sizes an image by its active sprite: SetNativeSize writes the pixel size to the rectangle, while
// PreferredSize reports a wish to layout and changes nothing.
void Image::SetNativeSize() {
  const SpriteRef& shown = ActiveSprite();
  if (shown == nullptr) {
    return;
  }
  RectTransform& rect = Transform();
  rect.SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(shown->width));
  rect.SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(shown->height));
}

float Image::PreferredSize(Axis axis) const {
  const SpriteRef& shown = ActiveSprite();
  if (shown == nullptr) {
    return 0;
  }
  // The middle can stretch, so the borders alone set the size: 8 left and 12 right ask for 20.
  if (type == Type::Sliced) {
    const SpriteBorder& border = shown->border;
    return axis == Axis::Horizontal ? border.left + border.right : border.bottom + border.top;
  }
  return static_cast<float>(axis == Axis::Horizontal ? shown->width : shown->height);
}

}  // namespace engine::ui
