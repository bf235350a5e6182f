// SPDX-License-Identifier: MIT
#include "engine/render/TextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlPictures.h"

namespace engine::render {
namespace {

// Makes textures from sprites and runs of text at first use and keeps them for later frames.
// Sprite and Text insert an entry, fill it only if it is new, and pass it to Use, which stamps it
// with the current frame number. EndFrame advances that number and sweeps out old entries, so it
// has to come after a frame's drawing.
SDL_Texture* Upload(SDL_Renderer* renderer, const PixelBuffer& pixels) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width, pixels.height);
  if (texture == nullptr) {
    return nullptr;
  }
  // Textures take the top row first; the buffer keeps the bottom row first.
  const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
  std::vector<std::uint8_t> topDown(pixels.rgba.size());
  CopyRowsFlipped(pixels.rgba.data(), row, topDown.data(), row, row, pixels.height);
  SDL_UpdateTexture(texture, nullptr, topDown.data(), static_cast<int>(row));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// The unsigned difference cannot wrap, since lastUsed is never ahead of the frame. An entry last
// used in frame 100 survives the sweep at 660 (560 frames) and goes at 720 (620).
template <class Map>
void ForgetUnused(Map& entries, std::uint64_t frame) {
  std::erase_if(entries, [frame](const auto& entry) {
    return !entry.second.kept && frame - entry.second.lastUsed > TextureCache::kUnusedFrames;
  });
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<const TtfFonts> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

// The entry keeps ownership; the pointer holds until a sweep or the cache's end.
SDL_Texture* TextureCache::Use(Entry& entry) {
  entry.lastUsed = frame_;
  return entry.texture.get();
}

SDL_Texture* TextureCache::Sprite(const ui::Sprite& sprite) {
  const auto [it, added] = sprites_.try_emplace(sprite.path);
  if (added) {
    // A resource sprite that failed is kept as well, and so is not tried again; a failed text is
    // retried once its entry has been swept.
    it->second.kept = !sprite.path.starts_with(kPicturePathPrefix);
    if (const std::shared_ptr<const PixelBuffer> pixels = PixelsOf(sprite)) {
      it->second.texture.reset(Upload(renderer_, *pixels));
      if (it->second.texture == nullptr) {
        LogWarning("window: no texture for sprite \"" + sprite.path + "\" (" + SDL_GetError() + ")");
      }
    }
  }
  return Use(it->second);
}

SDL_Texture* TextureCache::Text(std::string_view text, int pixelSize, ui::FontStyle style) {
  if (fonts_ == nullptr) {
    return nullptr;
  }
  // Style 0, size 24 and "Hi" give "024 Hi". The blank ends the number, so size 2 with text "4"
  // and size 24 with no text stay apart.
  key_.assign(1, static_cast<char>('0' + static_cast<int>(style)));
  key_ += std::to_string(pixelSize);
  key_ += ' ';
  key_ += text;
  const auto [it, added] = texts_.try_emplace(key_);
  if (added) {
    // SDL_ttf needs a terminating NUL, which a string_view does not promise.
    std::string nulTerminated(text);
    // A tab has no glyph in the faces (a box would show): a blank, as TtfFonts::Advance measures it.
    std::replace(nulTerminated.begin(), nulTerminated.end(), '\t', ' ');
    SDL_Surface* surface = TTF_RenderUTF8_Blended(fonts_->Face(style, pixelSize), nulTerminated.c_str(),
                                                  SDL_Color{255, 255, 255, 255});
    if (surface != nullptr) {
      it->second.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
      SDL_FreeSurface(surface);
    }
    // One check covers both a failed rendering and a failed texture.
    if (it->second.texture == nullptr) {
      LogWarning(std::string("window: a text does not render (") + SDL_GetError() + ")");
    } else {
      SDL_SetTextureBlendMode(it->second.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(it->second.texture.get(), SDL_ScaleModeLinear);
    }
  }
  return Use(it->second);
}

void TextureCache::EndFrame() {
  // A sweep now and then is enough to bound them.
  constexpr std::uint64_t kSweepPeriod = 60;
  // Sweeps fall on frames 60, 120 and so on, so an unused texture goes 601 to 660 frames after its
  // last use.
  if (++frame_ % kSweepPeriod == 0) {
    ForgetUnused(sprites_, frame_);
    ForgetUnused(texts_, frame_);
  }
}

}  // namespace engine::render
