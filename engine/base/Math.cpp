// SPDX-License-Identifier: MIT
#include "engine/base/Math.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// Turns a colour text into float components by way of one packed 32-bit value, red in the top byte
// and alpha in the lowest. Names are looked up in a table, hexadecimal digits are shifted in one
// at a time, and both paths end in FromRgba. A text that fits neither form gives nothing, not a
// partly read colour.
struct NamedColor {
  std::string_view name;
  std::uint32_t rgba;
};

// The colour names rich text accepts.
constexpr std::array<NamedColor, 21> kNamedColors = {{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"purple", 0x800080ff},
    {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}

Color FromRgba(std::uint32_t rgba) {
  return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f, static_cast<float>((rgba >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgba >> 8) & 0xff) / 255.0f, static_cast<float>(rgba & 0xff) / 255.0f};
}

}  // namespace

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  if (text.front() != '#') {
    for (const NamedColor& named : kNamedColors) {
      // An exact match against lower-case names, so "Red" finds nothing.
      if (named.name == text) {
        return FromRgba(named.rgba);
      }
    }
    return std::nullopt;
  }
  text.remove_prefix(1);
  const std::size_t length = text.size();
  if (length != 3 && length != 4 && length != 6 && length != 8) {
    return std::nullopt;
  }
  std::uint32_t rgba = 0;
  for (char c : text) {
    const std::optional<int> digit = HexDigit(c);
    if (!digit) {
      return std::nullopt;
    }
    // Short forms repeat each digit: "#F80" is "#FF8800".
    const int repeat = length <= 4 ? 2 : 1;
    for (int i = 0; i < repeat; ++i) {
      // Each digit pushes the earlier ones up four bits, so "#F80" builds 0xFF8800.
      rgba = (rgba << 4) | static_cast<std::uint32_t>(*digit);
    }
  }
  // Without alpha digits the colour is opaque, and the shift brings red up to the top byte:
  // 0xFF8800 becomes 0xFF8800FF.
  if (length == 3 || length == 6) {
    rgba = (rgba << 8) | 0xff;
  }
  return FromRgba(rgba);
}

}  // namespace engine
