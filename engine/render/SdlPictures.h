// SPDX-License-Identifier: MIT
// The picture services (Pictures.h) through SDL_image, which the desktop host installs, and the pixels the
// window draws sprites with.
//
//   LoadSprite  Resources::Load<Sprite> without its log line for a missing file. A path with a ':' is an
//               address, never a resource (no file under resources/ has one), and gives nullptr at once;
//               other paths Resources refuses (".." and the like) are logged as suspicious. A sprite found
//               is kept and handed out again (resource files do not change while the program runs).
//   Decode      DecodePixels with the limits of Pictures.h.
//   MakeSprite  a sprite named kPicturePathPrefix + a number; its pixels stay here while a SpriteRef to it
//               lives and go with the last one. Nothing, after a logged warning, for an empty buffer or
//               one with fewer bytes than its size needs.
//   EncodeJpeg  quality 90.
//   WritePng    PixelsOf, then SavePng.
//
// PixelsOf answers for both kinds of sprite: made ones from here, resource ones by decoding their file
// (on each call: the window keeps what it uploads). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Pictures.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

constexpr std::string_view kPicturePathPrefix = "picture:";

struct PictureLimits {
  std::size_t maxBytes = Pictures::kMaximumPictureBytes;
  int maxWidth = Pictures::kMaximumPictureSide;
  int maxHeight = Pictures::kMaximumPictureSide;
};

class SdlPictures final : public Pictures {
 public:
  ui::SpriteRef LoadSprite(std::string_view path) override;
  std::optional<PixelBuffer> Decode(std::string_view bytes) override { return DecodePixels(bytes, {}); }
  ui::SpriteRef MakeSprite(PixelBuffer pixels) override;
  std::optional<std::string> EncodeJpeg(const PixelBuffer& pixels) override;
  bool WritePng(const ui::Sprite& sprite, const std::filesystem::path& file) override;

  // A picture from outside (a download): PNG or JPEG. Nothing, after a logged warning, when there are
  // more bytes than the limit, the bytes are neither format, the picture is wider or taller than the
  // limits (read from the header, before anything is decoded) or it does not decode (damaged, cut short).
  static std::optional<PixelBuffer> DecodePixels(std::string_view bytes, const PictureLimits& limits);

 private:
  std::unordered_map<std::string, ui::SpriteRef> resourceSprites_;
};

// The pixels a sprite shows; null, after a logged warning, when they cannot be had.
std::shared_ptr<const PixelBuffer> PixelsOf(const ui::Sprite& sprite);
// Any picture file SDL_image reads (PNG, JPEG, SVG at its own size); nothing after a logged warning.
std::optional<PixelBuffer> LoadPixels(const std::filesystem::path& file);
// Copies `height` rows of `rowBytes`, the last row of `from` to the first of `to`: between SDL's top-first
// pictures and PixelBuffer's bottom-first ones.
void CopyRowsFlipped(const std::uint8_t* from, std::size_t fromPitch, std::uint8_t* to, std::size_t toPitch,
                     std::size_t rowBytes, int height);
// False after a logged warning.
bool SavePng(const PixelBuffer& pixels, const std::filesystem::path& file);

}  // namespace engine::render
