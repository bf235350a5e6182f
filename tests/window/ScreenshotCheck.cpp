// SPDX-License-Identifier: MIT
// screenshot_check FILE: passes when the PNG shows a drawn screen with the logo: a real picture (many
// colours, no colour covering nearly all of it) in which each of the board's four colours covers a patch,
// the logo above the middle (so the frame is not upside down).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/SdlPictures.h"

namespace {

constexpr int kFewestColours = 32;
constexpr double kLargestShare = 0.95;
constexpr int kSmallestPatch = 200;  // pixels
constexpr int kTolerance = 24;       // per channel, for smoothing at edges

struct BoardColour {
  const char* name;
  const char* html;
};

constexpr BoardColour kBoard[] = {
    {"red", "#BC1419"}, {"green", "#039543"}, {"yellow", "#F4D000"}, {"blue", "#0F95E4"}};

bool Near(const std::array<std::uint8_t, 4>& pixel, const engine::Color& colour) {
  const auto close = [](std::uint8_t value, float wanted) {
    return std::abs(static_cast<int>(value) - static_cast<int>(wanted * 255 + 0.5f)) <= kTolerance;
  };
  return close(pixel[0], colour.r) && close(pixel[1], colour.g) && close(pixel[2], colour.b);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshot_check FILE\n");
    return 2;
  }
  const std::optional<engine::render::PixelBuffer> pixels = engine::render::LoadPixels(argv[1]);
  if (!pixels) {
    std::fprintf(stderr, "FAIL: %s is no picture\n", argv[1]);
    return 1;
  }
  std::map<std::uint32_t, int> counts;
  int patches[std::size(kBoard)] = {};
  double boardRows = 0;  // summed, of every pixel in a board colour
  for (int y = 0; y < pixels->height; ++y) {
    for (int x = 0; x < pixels->width; ++x) {
      const std::array<std::uint8_t, 4> pixel = pixels->At(x, y);
      ++counts[static_cast<std::uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2]];
      for (std::size_t c = 0; c < std::size(kBoard); ++c) {
        if (Near(pixel, *engine::Color::FromHtml(kBoard[c].html))) {
          ++patches[c];
          boardRows += y;
        }
      }
    }
  }
  int largest = 0;
  for (const auto& [colour, count] : counts) {
    largest = std::max(largest, count);
  }
  const double share = static_cast<double>(largest) / (pixels->width * pixels->height);
  std::printf("%s: %d x %d, %zu colours, the commonest covers %.0f%%\n", argv[1], pixels->width,
              pixels->height, counts.size(), share * 100);
  bool passed = static_cast<int>(counts.size()) >= kFewestColours && share <= kLargestShare;
  for (std::size_t c = 0; c < std::size(kBoard); ++c) {
    std::printf("  %s %s: %d pixels\n", kBoard[c].name, kBoard[c].html, patches[c]);
    passed = passed && patches[c] >= kSmallestPatch;
  }
  int boardPixels = 0;
  for (int patch : patches) {
    boardPixels += patch;
  }
  // Rows count from the bottom.
  const bool upright = boardPixels > 0 && boardRows / boardPixels > pixels->height / 2.0;
  std::printf("  the logo is %s the middle\n", upright ? "above" : "not above");
  passed = passed && upright;
  std::printf(passed ? "passed\n" : "FAIL: the picture is blank, lacks the logo or is upside down\n");
  return passed ? 0 : 1;
}
