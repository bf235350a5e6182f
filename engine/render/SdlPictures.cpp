// SPDX-License-Identifier: MIT
#include "engine/render/SdlPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/render/PictureHeader.h"
#include "engine/resources/Resources.h"

namespace engine::render {
namespace {

// Turns encoded bytes and files into PixelBuffers and back by way of SDL surfaces, and hands out
// the sprites that stand for them. Loading runs through FromSurface and saving through ToSurface;
// both turn the row order, so a PixelBuffer stays bottom row first on either path. Sprites made in
// memory are recorded in one table shared by the whole program, which MakeSprite fills and
// PixelsOf searches by the sprite's path.
constexpr int kJpegQuality = 90;
constexpr int kChannels = 4;

// The weak pointer only tells whether the sprite is still in use. The pixels are shared, so a
// caller that got them from PixelsOf keeps them even when the entry is erased.
struct Picture {
  std::weak_ptr<const ui::Sprite> sprite;
  std::shared_ptr<const PixelBuffer> pixels;
};

struct MadePictures {
  std::map<std::string, Picture, std::less<>> byPath;
  // Only counts up and is never set back, so a path is not given out twice and a texture cached
  // under an old one cannot be taken for a new picture.
  std::uint64_t made = 0;
};

// A local static, because both the SdlPictures method and the free function PixelsOf need the same
// table. No lock guards it.
MadePictures& Made() {
  static MadePictures pictures;
  return pictures;
}

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The sizes are multiplied as size_t so that a large picture does not overflow int. The match is
// exact: 2 x 3 pixels need 24 bytes, and 25 are refused as much as 23.
bool IsWhole(const PixelBuffer& pixels) {
  return !pixels.Empty() && pixels.rgba.size() == static_cast<std::size_t>(pixels.width) *
                                                      static_cast<std::size_t>(pixels.height) * kChannels;
}

// Surfaces run from the top row down, buffers from the bottom row up.
std::optional<PixelBuffer> FromSurface(SDL_Surface* surface) {
  // After the conversion each pixel is four bytes in the order red, green, blue, alpha, whatever
  // the source had (a palette, no alpha), so rows can be copied as plain bytes. This makes a new
  // surface; the one passed in still belongs to the caller.
  Surface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (rgba == nullptr || rgba->w <= 0 || rgba->h <= 0) {
    return std::nullopt;
  }
  PixelBuffer pixels{rgba->w, rgba->h, {}};
  // Bytes of pixels in one row, 12 for a width of 3. The surface's pitch may be larger, so the two
  // are passed separately and padding stays out of the buffer.
  const std::size_t row = static_cast<std::size_t>(rgba->w) * kChannels;
  pixels.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba.get());
  CopyRowsFlipped(static_cast<const std::uint8_t*>(rgba->pixels), static_cast<std::size_t>(rgba->pitch),
                  pixels.rgba.data(), row, row, rgba->h);
  SDL_UnlockSurface(rgba.get());
  return pixels;
}

// A surface holding the buffer's pixels top row first, for the encoders; callers check the buffer.
Surface ToSurface(const PixelBuffer& pixels) {
  ENGINE_VERIFY(IsWhole(pixels));
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (surface == nullptr) {
    return nullptr;
  }
  const std::size_t row = static_cast<std::size_t>(pixels.width) * kChannels;
  SDL_LockSurface(surface.get());
  CopyRowsFlipped(pixels.rgba.data(), row, static_cast<std::uint8_t*>(surface->pixels),
                  static_cast<std::size_t>(surface->pitch), row, pixels.height);
  SDL_UnlockSurface(surface.get());
  return surface;
}

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) {
    return nullptr;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  // A bare pointer: the string must stay where it is until the stream is closed.
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  // Only asking where the end is: the encoders write straight through.
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    // Writes only append, so the current position and the end are both the string's size. A zero
    // offset from either answers with it; everything else, even a seek to the start, fails.
    return offset == 0 && whence != RW_SEEK_SET ? size : -1;
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // Counts items, not bytes, as fwrite does: 3 items of 4 bytes append 12 bytes and return 3.
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    // Frees the stream alone; the string is the caller's and holds the result.
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

ui::SpriteRef SdlPictures::LoadSprite(std::string_view path) {
  if (path.find(':') != std::string_view::npos) {
    return nullptr;
  }
  if (const auto kept = resourceSprites_.find(std::string(path)); kept != resourceSprites_.end()) {
    return kept->second;
  }
  const std::optional<std::filesystem::path> file = Resources::Find(path, ui::Sprite::kResourceExtensions);
  if (!file) {
    return nullptr;
  }
  std::optional<ui::Sprite> sprite = ui::Sprite::FromResourceFile(*file);
  // A failure is not remembered, so the next call for this path looks at the disk again.
  if (!sprite) {
    return nullptr;
  }
  ui::SpriteRef loaded = std::make_shared<const ui::Sprite>(std::move(*sprite));
  // The key is the path as the caller spelt it, while the sprite's own path comes from the file,
  // so two spellings that find one file make two entries.
  resourceSprites_.emplace(path, loaded);
  return loaded;
}

ui::SpriteRef SdlPictures::MakeSprite(PixelBuffer pixels) {
  if (!IsWhole(pixels)) {
    LogWarning("picture: no sprite of an empty or short picture");
    return nullptr;
  }
  MadePictures& made = Made();
  // Forgetting the pictures whose sprites are gone as new ones come keeps the table as small as the
  // pictures on show.
  std::erase_if(made.byPath, [](const auto& entry) { return entry.second.sprite.expired(); });
  auto sprite = std::make_shared<ui::Sprite>();
  // Counted up before use, so the first picture is "picture:1".
  sprite->path = std::string(kPicturePathPrefix) + std::to_string(++made.made);
  sprite->width = pixels.width;
  sprite->height = pixels.height;
  // The buffer is moved away here, so its width and height have to be read before this. The table
  // takes a weak reference and does not keep the sprite alive.
  made.byPath[sprite->path] = {sprite, std::make_shared<const PixelBuffer>(std::move(pixels))};
  return sprite;
}

std::optional<std::string> SdlPictures::EncodeJpeg(const PixelBuffer& pixels) {
  if (!IsWhole(pixels)) {
    LogWarning("picture: no JPEG of an empty picture");
    return std::nullopt;
  }
  std::string bytes;
  const Surface surface = ToSurface(pixels);
  // The encoder closes the stream, whatever comes of it.
  SDL_RWops* stream = surface != nullptr ? StringWriter(bytes) : nullptr;
  if (stream == nullptr || IMG_SaveJPG_RW(surface.get(), stream, 1, kJpegQuality) != 0) {
    // SDL_image reports through SDL's own error text, so this message also covers a surface or
    // stream that could not be made.
    LogWarning(std::string("picture: no JPEG (") + IMG_GetError() + ")");
    return std::nullopt;
  }
  return bytes;
}

bool SdlPictures::WritePng(const ui::Sprite& sprite, const std::filesystem::path& file) {
  const std::shared_ptr<const PixelBuffer> pixels = PixelsOf(sprite);
  return pixels != nullptr && SavePng(*pixels, file);
}

// The checks run from cheap to costly: byte count, format, size in the header, and only then the
// decoder, which allocates the whole picture.
std::optional<PixelBuffer> SdlPictures::DecodePixels(std::string_view bytes, const PictureLimits& limits) {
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
  const auto tooLarge = [&limits](int width, int height) {
    // A side exactly at the limit passes.
    return width > limits.maxWidth || height > limits.maxHeight;
  };
  const std::string allowed = " (at most " + SizeText(limits.maxWidth, limits.maxHeight) + ")";
  if (tooLarge(size->width, size->height)) {
    return refuse(SizeText(size->width, size->height) + " pixels" + allowed);
  }
  // The stream reads the caller's bytes in place, so they must stay valid until the decoder
  // returns. The 1 in the next call has SDL_image close the stream.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const Surface surface(IMG_LoadTyped_RW(source, 1, format == PictureFormat::Png ? "PNG" : "JPG"));
  if (surface == nullptr) {
    return refuse(std::string("it does not decode (") + IMG_GetError() + ")");
  }
  // The header and the picture should agree; should the decoder think otherwise, its answer counts.
  if (tooLarge(surface->w, surface->h)) {
    return refuse(SizeText(surface->w, surface->h) + " pixels decoded" + allowed);
  }
  std::optional<PixelBuffer> pixels = FromSurface(surface.get());
  if (!pixels) {
    return refuse(std::string("its pixels do not convert (") + SDL_GetError() + ")");
  }
  return pixels;
}

std::shared_ptr<const PixelBuffer> PixelsOf(const ui::Sprite& sprite) {
  if (sprite.path.starts_with(kPicturePathPrefix)) {
    const auto found = Made().byPath.find(sprite.path);
    // An entry outlives its sprite until the next MakeSprite sweeps the table, so expiry is
    // checked here too.
    if (found != Made().byPath.end() && !found->second.sprite.expired()) {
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
  std::optional<PixelBuffer> pixels = LoadPixels(*file);
  return pixels ? std::make_shared<const PixelBuffer>(std::move(*pixels)) : nullptr;
}

std::optional<PixelBuffer> LoadPixels(const std::filesystem::path& file) {
  const Surface surface(IMG_Load(file.c_str()));
  std::optional<PixelBuffer> pixels = surface != nullptr ? FromSurface(surface.get()) : std::nullopt;
  if (!pixels) {
    LogWarning("picture: " + file.string() + " does not decode (" + IMG_GetError() + ")");
  }
  return pixels;
}

// With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0; turning twice
// restores the order, so one function serves both directions. The pitches are the distances
// between row starts and must be at least rowBytes. The two areas must not overlap, as memcpy
// requires.
void CopyRowsFlipped(const std::uint8_t* from, std::size_t fromPitch, std::uint8_t* to, std::size_t toPitch,
                     std::size_t rowBytes, int height) {
  for (int y = 0; y < height; ++y) {
    std::memcpy(to + toPitch * static_cast<std::size_t>(height - 1 - y),
                from + fromPitch * static_cast<std::size_t>(y), rowBytes);
  }
}

bool SavePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
  // Checked before ToSurface, whose ENGINE_VERIFY demands a whole buffer, so that a bad one ends
  // in a warning and false.
  if (!IsWhole(pixels)) {
    LogWarning("picture: no PNG of an empty picture");
    return false;
  }
  const Surface surface = ToSurface(pixels);
  if (surface == nullptr || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    LogWarning("picture: " + file.string() + " not written (" + IMG_GetError() + ")");
    return false;
  }
  return true;
}

}  // namespace engine::render
