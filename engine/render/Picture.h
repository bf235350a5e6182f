// SPDX-License-Identifier: MIT
// Pictures as pixels: decoded from files and from downloaded bytes, saved as PNG or JPEG, and shown
// through sprites.
//
// A sprite made from pixels (MakeSprite, DecodePicture) is named "picture:N"; its pixels stay here while a
// SpriteRef to it lives and go with the last one. PixelsOf answers for those and, by path, for the sprites
// of files under resources/ (decoded on each call: the window keeps what it uploads). Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Pixels.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

// The path of every sprite made from pixels starts so; no file under resources/ is named with a ':'.
constexpr std::string_view kPicturePathPrefix = "picture:";

struct PictureLimits {
  std::size_t maxBytes = 8 * 1024 * 1024;
  int maxWidth = 4096;
  int maxHeight = 4096;
};

// A picture from outside (a download): PNG or JPEG. Nothing, after a logged warning, when there are more
// bytes than the limit, the bytes are neither format, the picture is wider or taller than the limits (read
// from the header before anything is decoded) or it does not decode (damaged, truncated). Callers show a
// fallback sprite then.
ui::SpriteRef DecodePicture(std::string_view bytes, const PictureLimits& limits = {});

// A sprite showing `pixels`, which must be valid (Pixels::IsValid).
ui::SpriteRef MakeSprite(Pixels pixels);
// The pixels a sprite shows; null, after a logged warning, when they cannot be had.
std::shared_ptr<const Pixels> PixelsOf(const ui::Sprite& sprite);

// Any picture file SDL_image reads (PNG, JPEG, SVG at its own size); nothing after a logged warning.
std::optional<Pixels> LoadPixels(const std::filesystem::path& file);
// False after a logged warning.
bool SavePng(const Pixels& pixels, const std::filesystem::path& file);
// quality from 1 to 100.
bool SaveJpeg(const Pixels& pixels, const std::filesystem::path& file, int quality = 90);

}  // namespace engine::render
