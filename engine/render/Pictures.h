// SPDX-License-Identifier: MIT
// The drawing layer's picture services that the application needs at run time: sprites from the resources
// by path, pictures decoded from downloaded bytes, sprites made of such pixels, JPEG copies. The process
// has one current implementation, installed by the drawing layer; until then nothing is found, decoded or
// encoded (each with a logged warning). Tests install a fake. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/PixelBuffer.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

class Pictures {
 public:
  // Pictures from outside larger than this are refused before they are decoded.
  static constexpr std::size_t kMaximumPictureBytes = 16 * 1024 * 1024;
  // Either side longer than this is refused from the picture's header, before its pixels are decoded.
  static constexpr int kMaximumPictureSide = 4096;

  virtual ~Pictures() = default;

  // The resource sprite at `path` (engine::Resources' lookup), or nullptr, without a log line, when
  // there is none: callers try any text, addresses included.
  virtual ui::SpriteRef LoadSprite(std::string_view path) = 0;
  // The pixels of a PNG or JPEG; nothing for bytes that are not one or break the limits above.
  virtual std::optional<PixelBuffer> Decode(std::string_view bytes) = 0;
  // A sprite covering the whole picture, pivot at its lower-left corner, that the drawing layer can draw.
  virtual ui::SpriteRef MakeSprite(PixelBuffer pixels) = 0;
  // The picture as JPEG bytes; nothing when it cannot be encoded.
  virtual std::optional<std::string> EncodeJpeg(const PixelBuffer& pixels) = 0;
  // The pixels `sprite` shows (a resource's or a made one's) written to `file` as PNG; false when they
  // cannot be had or written.
  virtual bool WritePng(const ui::Sprite& sprite, const std::filesystem::path& file) = 0;

  static Pictures& Current();
  template <std::derived_from<Pictures> T>
  static T& Install(std::unique_ptr<T> pictures) {
    T& installed = *pictures;
    Replace(std::move(pictures));
    return installed;
  }
  // Back to the one that finds nothing.
  static void Reset();

 private:
  static void Replace(std::unique_ptr<Pictures> pictures);
};

}  // namespace engine::render
