// SPDX-License-Identifier: MIT
// A named image: its resource path and size. Shared and immutable (std::shared_ptr<const Sprite>); the
// drawing layer loads and caches its pixels by path, so the UI model never holds pixel data.
#pragma once

#include <memory>
#include <string>

namespace engine::ui {

// Widths in pixels of the edges that do not stretch when a sliced image is drawn larger.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

struct Sprite {
  std::string path;  // as loaded, e.g. "GamePlay/pawn_red"
  int width = 0;     // pixels
  int height = 0;
  SpriteBorder border;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
