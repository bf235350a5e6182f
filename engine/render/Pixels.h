// SPDX-License-Identifier: MIT
// A picture in memory: 8-bit red, green, blue and alpha (straight, not premultiplied) per pixel, rows from
// the top, no padding. Code that scales or crops pictures works on this; the drawing layer uploads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

struct Pixels {
  static constexpr int kChannels = 4;

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  // width x height pixels of transparent black.
  static Pixels Blank(int width, int height) {
    return {width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                      kChannels)};
  }
  // The four bytes of the pixel at (x, y), x from the left, y from the top.
  std::uint8_t* At(int x, int y) { return rgba.data() + Offset(x, y); }
  const std::uint8_t* At(int x, int y) const { return rgba.data() + Offset(x, y); }
  // Sizes above zero and the bytes to match.
  bool IsValid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
  }

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
           kChannels;
  }
};

}  // namespace engine::render
