// SPDX-License-Identifier: MIT
// The textures of one SDL renderer: a sprite's pixels by its path, a run of text by its string, pixel
// size and style (drawn white; the vertex colour tints it). A texture that cannot be made is remembered as
// missing, so its warning is logged once.
//
// Sprites of resource files stay for the renderer's life (the files are few and fixed); pictures made in
// memory and texts go when no frame has drawn them for kUnusedFrames drawn frames, so a count-down or a
// stream of downloaded pictures does not pile up.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"

namespace engine::render {

class TtfFonts;

class TextureCache {
 public:
  static constexpr std::uint64_t kUnusedFrames = 600;

  // Without fonts no text is drawn.
  TextureCache(SDL_Renderer* renderer, std::shared_ptr<const TtfFonts> fonts);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when it cannot be made.
  SDL_Texture* Sprite(const ui::Sprite& sprite);
  SDL_Texture* Text(std::string_view text, int pixelSize, ui::FontStyle style);
  // After each drawn frame.
  void EndFrame();

 private:
  struct DestroyTexture {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  struct Entry {
    std::unique_ptr<SDL_Texture, DestroyTexture> texture;
    std::uint64_t lastUsed = 0;
    bool kept = false;
  };

  SDL_Texture* Use(Entry& entry);

  SDL_Renderer* renderer_;
  std::shared_ptr<const TtfFonts> fonts_;
  std::unordered_map<std::string, Entry> sprites_;
  std::unordered_map<std::string, Entry> texts_;
  std::string key_;  // reused for lookups
  std::uint64_t frame_ = 0;
};

}  // namespace engine::render
