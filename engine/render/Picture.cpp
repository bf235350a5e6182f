// SPDX-License-Identifier: MIT
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/render/PictureHeader.h"
#include "engine/resources/Resources.h"

namespace engine::render {
namespace {

// Turns encoded images into RGBA pixels, keeps the pixels of sprites made at run time, and writes
// pixels to disk. DecodePicture sends bytes through the checks in DecodePixels and on to
// FromSurface, then MakeSprite files the result in a table under a generated path. PixelsOf reads
// that table for such paths and otherwise decodes a resource file with LoadPixels. The table holds
// each sprite weakly and its pixels strongly, so an entry does not keep its sprite alive and can
// be dropped once the last reference is gone.
struct Picture {
  std::weak_ptr<const ui::Sprite> sprite;
  std::shared_ptr<const Pixels> pixels;
};

struct Pictures {
  std::map<std::string, Picture, std::less<>> byPath;
  // Only counts up, so the path of a forgotten picture is not given to a later one.
  std::uint64_t made = 0;
};

Pictures& AllPictures() {
  static Pictures pictures;
  return pictures;
}

// Drops the pictures whose sprites are gone; run as new ones come, so the table stays as small as the
// pictures on show.
void ForgetUnused(Pictures& pictures) {
  std::erase_if(pictures.byPath, [](const auto& entry) { return entry.second.sprite.expired(); });
}

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// Takes over the surface, which is freed on return whether or not the conversion succeeds. RGBA32
// means the bytes lie in the order R, G, B, A on any byte order of the machine.
std::optional<Pixels> FromSurface(Surface surface) {
  Surface rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (rgba == nullptr || rgba->w <= 0 || rgba->h <= 0) {
    return std::nullopt;
  }
  Pixels pixels = Pixels::Blank(rgba->w, rgba->h);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * Pixels::kChannels;
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because the surface's pitch may include padding after the
    // pixels, which the packed destination does not have.
    std::memcpy(pixels.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  }
  SDL_UnlockSurface(rgba.get());
  return pixels;
}

// A surface over the pixels' bytes, for the savers; it does not own them.
Surface Wrap(const Pixels& pixels) {
  ENGINE_VERIFY(pixels.IsValid());
  return Surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
      pixels.width * Pixels::kChannels, SDL_PIXELFORMAT_RGBA32));
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The checks run from cheap to costly: byte count, signature, declared size, then the decode. A
// small file whose header declares 50000 x 50000 is turned away before memory for its pixels is
// allocated.
std::optional<Pixels> DecodePixels(std::string_view bytes, const PictureLimits& limits) {
  // Returns nullopt itself, so `return refuse(...)` logs the reason and yields the empty result in
  // one step.
  const auto refuse = [](const std::string& why) {
    LogWarning("picture: refused, " + why);
    return std::nullopt;
  };
  if (bytes.size() > limits.maxBytes) {
    return refuse(std::to_string(bytes.size()) + " bytes (at most " + std::to_string(limits.maxBytes) + ")");
  }
  const PictureFormat format = FormatOf(bytes);
  if (format == PictureFormat::Unknown) {
    return refuse("neither PNG nor JPEG");
  }
  const std::optional<PictureSize> size = HeaderSize(bytes);
  if (!size) {
    return refuse("its header is damaged or cut short");
  }
  // Either side alone is enough to refuse: with the default limits 5000 x 10 is too large, while
  // 4096 x 4096 passes.
  const auto tooLarge = [&limits](int width, int height) {
    return width > limits.maxWidth || height > limits.maxHeight;
  };
  const std::string allowed = " (at most " + SizeText(limits.maxWidth, limits.maxHeight) + ")";
  if (tooLarge(size->width, size->height)) {
    return refuse(SizeText(size->width, size->height) + " pixels" + allowed);
  }
  // The stream reads the caller's bytes in place without copying them, so they must stay alive
  // until the decode below is done.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
  Surface surface(IMG_LoadTyped_RW(source, 1, format == PictureFormat::Png ? "PNG" : "JPG"));
  if (surface == nullptr) {
    return refuse(std::string("it does not decode (") + IMG_GetError() + ")");
  }
  // The header and the picture should agree; should a decoder think otherwise, its answer counts.
  if (tooLarge(surface->w, surface->h)) {
    return refuse(SizeText(surface->w, surface->h) + " pixels decoded" + allowed);
  }
  std::optional<Pixels> pixels = FromSurface(std::move(surface));
  if (!pixels) {
    return refuse(std::string("its pixels do not convert (") + SDL_GetError() + ")");
  }
  return pixels;
}

}  // namespace

ui::SpriteRef DecodePicture(std::string_view bytes, const PictureLimits& limits) {
  std::optional<Pixels> pixels = DecodePixels(bytes, limits);
  return pixels ? MakeSprite(std::move(*pixels)) : nullptr;
}

ui::SpriteRef MakeSprite(Pixels pixels) {
  ENGINE_VERIFY(pixels.IsValid());
  Pictures& pictures = AllPictures();
  // This is the one place where expired entries are swept, so they can linger in the table until
  // the next sprite is made.
  ForgetUnused(pictures);
  auto sprite = std::make_shared<ui::Sprite>();
  // The counter is raised first, so the first path is "picture:1".
  sprite->path = std::string(kPicturePathPrefix) + std::to_string(++pictures.made);
  sprite->width = pixels.width;
  sprite->height = pixels.height;
  // The width and height are read above because this line moves the pixels away.
  pictures.byPath[sprite->path] = {sprite, std::make_shared<const Pixels>(std::move(pixels))};
  return sprite;
}

std::shared_ptr<const Pixels> PixelsOf(const ui::Sprite& sprite) {
  if (sprite.path.starts_with(kPicturePathPrefix)) {
    const auto found = AllPictures().byPath.find(sprite.path);
    // An entry may outlive its sprite until the next sweep, so an expired one is treated as
    // absent. This matters for a copied Sprite that still carries the path.
    if (found != AllPictures().byPath.end() && !found->second.sprite.expired()) {
      // The caller shares ownership, so these pixels stay valid even if the sprite goes and its
      // entry is swept.
      return found->second.pixels;
    }
    LogWarning("picture: no pixels for " + sprite.path);
    return nullptr;
  }
  const std::optional<std::filesystem::path> file =
      Resources::Find(sprite.path, ui::Sprite::kResourceExtensions);
  if (!file) {
    LogWarning("picture: no file for sprite \"" + sprite.path + "\"");
    return nullptr;
  }
  std::optional<Pixels> pixels = LoadPixels(*file);
  return pixels ? std::make_shared<const Pixels>(std::move(*pixels)) : nullptr;
}

std::optional<Pixels> LoadPixels(const std::filesystem::path& file) {
  Surface surface(IMG_Load(file.c_str()));
  // A failed load and a failed conversion both end in the one warning below.
  std::optional<Pixels> pixels = surface != nullptr ? FromSurface(std::move(surface)) : std::nullopt;
  if (!pixels) {
    LogWarning("picture: " + file.string() + " does not decode (" + IMG_GetError() + ")");
  }
  return pixels;
}

bool SavePng(const Pixels& pixels, const std::filesystem::path& file) {
  // The temporary surface lasts until the end of this full expression, so it is still there while
  // the file is written.
  if (IMG_SavePNG(Wrap(pixels).get(), file.c_str()) != 0) {
    LogWarning("picture: " + file.string() + " not written (" + IMG_GetError() + ")");
    return false;
  }
  return true;
}

// JPEG has no alpha channel, so transparency in the pixels is not kept.
bool SaveJpeg(const Pixels& pixels, const std::filesystem::path& file, int quality) {
  if (IMG_SaveJPG(Wrap(pixels).get(), file.c_str(), quality) != 0) {
    LogWarning("picture: " + file.string() + " not written (" + IMG_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace engine::render
