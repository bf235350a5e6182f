// SPDX-License-Identifier: MIT
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Verify.h"

namespace engine::render {

// Reads single pixels, blends between them and builds resized copies from those blends.
// ResizeBilinear calls SampleBilinear once for each output pixel, which mixes four neighbours
// fetched through At. At clamps coordinates, so neighbours past an edge repeat the edge pixel, but
// it needs a buffer that is not empty; SampleBilinear returns early for that case.
std::array<std::uint8_t, 4> PixelBuffer::At(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::array<std::uint8_t, 4> PixelBuffer::SampleBilinear(float u, float v) const {
  if (Empty()) {
    return {0, 0, 0, 0};
  }
  ENGINE_VERIFY(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // The half shifts from texel centres to indices. With width 4, u = 0.5 gives 1.5, an even mix of
  // columns 1 and 2.
  const float fx = u * static_cast<float>(width) - 0.5f;
  const float fy = v * static_cast<float>(height) - 0.5f;
  // A cast would truncate towards zero: at u = 0, fx is -0.5, and floor gives -1 with weight 0.5
  // where truncation would give a negative weight.
  const float x0 = std::floor(fx);
  const float y0 = std::floor(fy);
  const float tx = fx - x0;
  const float ty = fy - y0;
  const int ix = static_cast<int>(x0);
  const int iy = static_cast<int>(y0);
  const std::array<std::uint8_t, 4> p00 = At(ix, iy);
  const std::array<std::uint8_t, 4> p10 = At(ix + 1, iy);
  const std::array<std::uint8_t, 4> p01 = At(ix, iy + 1);
  const std::array<std::uint8_t, 4> p11 = At(ix + 1, iy + 1);
  std::array<std::uint8_t, 4> out{};
  for (std::size_t c = 0; c < 4; ++c) {
    const float bottom = p00[c] + (p10[c] - p00[c]) * tx;
    const float top = p01[c] + (p11[c] - p01[c]) * tx;
    out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(bottom + (top - bottom) * ty, 0.0f, 255.0f)));
  }
  return out;
}

PixelBuffer ResizeBilinear(const PixelBuffer& source, int width, int height) {
  if (source.Empty() || width < 1 || height < 1) {
    return {};
  }
  PixelBuffer resized{width, height, {}};
  resized.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      // Only four source pixels count however far the picture shrinks: from width 8 to 2, x = 0
      // lands on 1.5 and mixes columns 1 and 2, leaving out 0 and 3.
      const auto pixel = source.SampleBilinear((static_cast<float>(x) + 0.5f) / static_cast<float>(width), v);
      resized.rgba.insert(resized.rgba.end(), pixel.begin(), pixel.end());
    }
  }
  return resized;
}

}  // namespace engine::render
