// SPDX-License-Identifier: MIT
// Picture services for tests. Resource sprites are the paths given to AddSprite. A "picture" is the text
// "PIC <width> <height>" (any other bytes are no picture, and sides above the limit are refused as a real
// decoder would); its pixels are opaque grey. Made sprites are named "made:<n>"; JPEG copies are
// "JPEG <width> <height>"; a sprite written as PNG is the file "PNG <path>".
#pragma once

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/render/Pictures.h"

namespace engine::testing {

class FakePictures final : public render::Pictures {
 public:
  void AddSprite(std::string path) { sprites_.insert(std::move(path)); }
  static std::string Picture(int width, int height) {
    return "PIC " + std::to_string(width) + " " + std::to_string(height);
  }

  ui::SpriteRef LoadSprite(std::string_view path) override {
    if (sprites_.count(std::string(path)) == 0) {
      return nullptr;
    }
    return std::make_shared<const ui::Sprite>(ui::Sprite{std::string(path), 64, 64, {}});
  }

  std::optional<render::PixelBuffer> Decode(std::string_view bytes) override {
    std::istringstream in{std::string(bytes)};
    std::string tag;
    int width = 0;
    int height = 0;
    if (!(in >> tag >> width >> height) || tag != "PIC" || width <= 0 || height <= 0 ||
        width > kMaximumPictureSide || height > kMaximumPictureSide) {
      return std::nullopt;
    }
    render::PixelBuffer pixels{width, height, {}};
    pixels.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 128);
    return pixels;
  }

  ui::SpriteRef MakeSprite(render::PixelBuffer pixels) override {
    return std::make_shared<const ui::Sprite>(
        ui::Sprite{"made:" + std::to_string(++made_), pixels.width, pixels.height, {}});
  }

  std::optional<std::string> EncodeJpeg(const render::PixelBuffer& pixels) override {
    return "JPEG " + std::to_string(pixels.width) + " " + std::to_string(pixels.height);
  }

  bool WritePng(const ui::Sprite& sprite, const std::filesystem::path& file) override {
    std::ofstream out(file, std::ios::binary);
    out << "PNG " << sprite.path;
    return static_cast<bool>(out);
  }

 private:
  std::set<std::string> sprites_;
  int made_ = 0;
};

}  // namespace engine::testing
