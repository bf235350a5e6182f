// SPDX-License-Identifier: MIT
// Sprites of files under resources/: the size only, read from the header (PNG, JPEG) or by rendering the
// drawing at its own size (SVG). The window decodes the pixels when it first draws the sprite.
//
// A sliced sprite's border comes with an SVG as an attribute of its root element, in pixels:
//   <svg ... data-slice="left bottom right top">
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/render/PictureHeader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

// Ours are a few kilobytes; anything near this is not a sprite.
constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;

std::optional<std::string> ReadAll(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size > kLargestFile) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<render::PictureSize> SvgSize(std::string_view bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = IMG_LoadSVG_RW(source);
  SDL_RWclose(source);
  if (surface == nullptr) {
    return std::nullopt;
  }
  const render::PictureSize size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (size.width <= 0 || size.height <= 0) {
    return std::nullopt;
  }
  return size;
}

// The data-slice attribute of the first element, none when absent or not four numbers.
std::optional<SpriteBorder> SvgBorder(std::string_view bytes) {
  const std::size_t root = bytes.find("<svg");
  const std::size_t rootEnd = bytes.find('>', root);
  const std::size_t attribute = bytes.find("data-slice=\"", root);
  if (root == std::string_view::npos || attribute == std::string_view::npos || attribute > rootEnd) {
    return std::nullopt;
  }
  const std::size_t valueAt = attribute + std::string_view("data-slice=\"").size();
  const std::string value(bytes.substr(valueAt, bytes.find('"', valueAt) - valueAt));
  SpriteBorder border;
  char rest = 0;
  if (std::sscanf(value.c_str(), "%f %f %f %f %c", &border.left, &border.bottom, &border.right, &border.top,
                  &rest) != 4) {
    return std::nullopt;
  }
  return border;
}

// The resource path as spelt on disk: relative to the resources folder, without the extension.
std::string ResourcePath(const fs::path& file) {
  fs::path relative = file.lexically_relative(Resources::Root());
  if (relative.empty() || *relative.begin() == "..") {
    relative = file;
  }
  return relative.replace_extension().generic_string();
}

}  // namespace

std::optional<Sprite> Sprite::FromResourceFile(const fs::path& file) {
  const std::optional<std::string> bytes = ReadAll(file);
  if (!bytes) {
    LogWarning("sprite: " + file.string() + " is unreadable or too large");
    return std::nullopt;
  }
  const bool svg = json::EqualsIgnoringCase(file.extension().string(), ".svg");
  const std::optional<render::PictureSize> size = svg ? SvgSize(*bytes) : render::HeaderSize(*bytes);
  if (!size) {
    LogWarning("sprite: " + file.string() + " is not a picture this program reads");
    return std::nullopt;
  }
  Sprite sprite;
  sprite.path = ResourcePath(file);
  sprite.width = size->width;
  sprite.height = size->height;
  if (svg) {
    sprite.border = SvgBorder(*bytes).value_or(SpriteBorder{});
  }
  return sprite;
}

}  // namespace engine::ui
