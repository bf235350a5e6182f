// SPDX-License-Identifier: MIT
// A named image: its resource path and size. Shared and immutable (std::shared_ptr<const Sprite>); the
// drawing layer loads and caches its pixels by path, so the UI model never holds pixel data.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

// Widths in pixels of the edges that do not stretch when a sliced image is drawn larger.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

struct Sprite {
  std::string path;  // the resource path, e.g. "GamePlay/pawn_red"
  int width = 0;     // pixels
  int height = 0;
  SpriteBorder border;

  // Resources::Load<Sprite>: PNG, SVG and JPEG files. Read by the drawing layer
  // (engine/render/SpriteFile.cpp): the path becomes the file's own spelling under the resources folder,
  // without extension.
  static constexpr std::array<std::string_view, 4> kResourceExtensions{"png", "svg", "jpg", "jpeg"};
  static std::optional<Sprite> FromResourceFile(const std::filesystem::path& file);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
