// SPDX-License-Identifier: MIT
// Pixels in memory: 8-bit RGBA, rows from the bottom up (row 0 is the lowest, as textures count them).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine::render {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool Empty() const { return width <= 0 || height <= 0; }
  // The pixel at (x, y), each kept inside the buffer.
  std::array<std::uint8_t, 4> At(int x, int y) const;
  // Bilinear sample at normalised coordinates (0..1 across the buffer, texel centres at (i + 0.5) / size),
  // edges clamped. An empty buffer gives transparent black.
  std::array<std::uint8_t, 4> SampleBilinear(float u, float v) const;
};

// A copy of `width` x `height` pixels, each the source's bilinear sample at its own texel centre
// ((x + 0.5) / width, (y + 0.5) / height). Empty for an empty source or a side below 1.
PixelBuffer ResizeBilinear(const PixelBuffer& source, int width, int height);

}  // namespace engine::render
