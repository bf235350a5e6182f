// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine::render {
namespace {

// One grey level a pixel, rows from the bottom; alpha follows the grey so every channel is checked.
PixelBuffer Grey(int width, int height, const std::vector<std::uint8_t>& levels) {
  PixelBuffer pixels{width, height, {}};
  for (const std::uint8_t level : levels) {
    pixels.rgba.insert(pixels.rgba.end(), {level, level, level, level});
  }
  return pixels;
}

std::vector<std::uint8_t> Levels(const PixelBuffer& pixels) {
  std::vector<std::uint8_t> levels;
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    EXPECT_TRUE(pixels.rgba[i] == pixels.rgba[i + 1] && pixels.rgba[i] == pixels.rgba[i + 2] &&
                pixels.rgba[i] == pixels.rgba[i + 3]);
    levels.push_back(pixels.rgba[i]);
  }
  return levels;
}

TEST(PixelBufferTest, ResizeBilinearSamplesAtTexelCentres) {
  const PixelBuffer two = Grey(2, 2, {0, 200, 100, 40});
  const struct {
    const char* what;
    PixelBuffer source;
    int width;
    int height;
    std::vector<std::uint8_t> levels;
  } cases[] = {
      {"same size: unchanged", two, 2, 2, {0, 200, 100, 40}},
      // Texel centres fall a quarter and three quarters between the source's; the edges clamp.
      {"twice as wide", Grey(2, 1, {0, 200}), 4, 1, {0, 50, 150, 200}},
      // Each pixel lands midway between four source pixels: their mean.
      {"halved", Grey(4, 2, {0, 40, 80, 120, 40, 80, 120, 160}), 2, 1, {40, 120}},
      {"one pixel: the mean", two, 1, 1, {85}},
      {"a column from a row", Grey(3, 1, {30, 60, 90}), 1, 3, {60, 60, 60}},
  };
  for (const auto& c : cases) {
    const PixelBuffer resized = ResizeBilinear(c.source, c.width, c.height);
    EXPECT_EQ(resized.width, c.width) << c.what;
    EXPECT_EQ(resized.height, c.height) << c.what;
    EXPECT_EQ(Levels(resized), c.levels) << c.what;
  }
}

TEST(PixelBufferTest, NothingComesOfNothing) {
  const PixelBuffer one = Grey(1, 1, {9});
  EXPECT_TRUE(ResizeBilinear(PixelBuffer{}, 4, 4).Empty());
  EXPECT_TRUE(ResizeBilinear(one, 0, 4).Empty());
  EXPECT_TRUE(ResizeBilinear(one, 4, -1).Empty());
  EXPECT_TRUE(ResizeBilinear(one, 0, 4).rgba.empty());
}

}  // namespace
}  // namespace engine::render
