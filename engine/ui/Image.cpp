// SPDX-License-Identifier: MIT
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetNativeSize() {
  if (sprite == nullptr) {
    return;
  }
  RectTransform& rect = Transform();
  rect.SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(sprite->width));
  rect.SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(sprite->height));
}

float Image::PreferredSize(Axis axis) const {
  if (sprite == nullptr) {
    return 0;
  }
  if (type == Type::Sliced) {
    const SpriteBorder& border = sprite->border;
    return axis == Axis::Horizontal ? border.left + border.right : border.bottom + border.top;
  }
  return static_cast<float>(axis == Axis::Horizontal ? sprite->width : sprite->height);
}

}  // namespace engine::ui
