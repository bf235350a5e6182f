// SPDX-License-Identifier: MIT
// screenshot_check [--board] FILE: passes when the PNG shows a drawn screen: a real picture (many colours, no
// colour covering nearly all of it) in which each of the board's four colours covers a patch, and then
//
//   (splash)   the logo above the middle (so the frame is not upside down);
//   --board    a four-player match laid out for a yellow table: most of each colour in its corner (yellow
//              bottom left, then clockwise blue, red, green) and a drawn seat, above or below the board,
//              beside each corner.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
constexpr std::size_t kColours = std::size(kBoard);

using Pixel = std::array<std::uint8_t, 4>;

bool Near(const Pixel& pixel, const engine::Color& colour) {
  const auto close = [](std::uint8_t value, float wanted) {
    return std::abs(static_cast<int>(value) - static_cast<int>(wanted * 255 + 0.5f)) <= kTolerance;
  };
  return close(pixel[0], colour.r) && close(pixel[1], colour.g) && close(pixel[2], colour.b);
}

std::uint32_t Rgb(const Pixel& pixel) {
  return static_cast<std::uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2];
}

// Quarters of the picture, rows counted from the bottom.
enum Quarter { kBottomLeft, kTopLeft, kTopRight, kBottomRight };
constexpr const char* kQuarterNames[] = {"bottom left", "top left", "top right", "bottom right"};

Quarter QuarterOf(int x, int y, int width, int height) {
  const bool left = x < width / 2;
  const bool bottom = y < height / 2;
  return bottom ? (left ? kBottomLeft : kBottomRight) : (left ? kTopLeft : kTopRight);
}

struct Survey {
  std::map<std::uint32_t, int> counts;
  std::uint32_t commonest = 0;
  int patches[kColours] = {};
  double rows[kColours] = {};  // summed, of every pixel in a board colour
  int quarters[kColours][4] = {};
};

Survey Take(const engine::render::PixelBuffer& pixels) {
  Survey survey;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Pixel pixel = pixels.At(x, y);
      ++survey.counts[Rgb(pixel)];
      for (std::size_t c = 0; c < kColours; ++c) {
        if (Near(pixel, *engine::Color::FromHtml(kBoard[c].html))) {
          ++survey.patches[c];
          survey.rows[c] += y;
          ++survey.quarters[c][QuarterOf(x, y, pixels.width, pixels.height)];
        }
      }
    }
  }
  int largest = 0;
  for (const auto& [colour, count] : survey.counts) {
    if (count > largest) {
      largest = count;
      survey.commonest = colour;
    }
  }
  return survey;
}

// Many colours, none covering nearly all, and a patch of each board colour.
bool IsDrawn(const engine::render::PixelBuffer& pixels, const Survey& survey) {
  const double share =
      static_cast<double>(survey.counts.at(survey.commonest)) / (pixels.width * pixels.height);
  std::printf("%d x %d, %zu colours, the commonest covers %.0f%%\n", pixels.width, pixels.height,
              survey.counts.size(), share * 100);
  bool passed = static_cast<int>(survey.counts.size()) >= kFewestColours && share <= kLargestShare;
  for (std::size_t c = 0; c < kColours; ++c) {
    std::printf("  %s %s: %d pixels\n", kBoard[c].name, kBoard[c].html, survey.patches[c]);
    passed = passed && survey.patches[c] >= kSmallestPatch;
  }
  return passed;
}

bool LogoAboveTheMiddle(const engine::render::PixelBuffer& pixels, const Survey& survey) {
  double rows = 0;
  int boardPixels = 0;
  for (std::size_t c = 0; c < kColours; ++c) {
    rows += survey.rows[c];
    boardPixels += survey.patches[c];
  }
  const bool upright = boardPixels > 0 && rows / boardPixels > pixels.height / 2.0;
  std::printf("  the logo is %s the middle\n", upright ? "above" : "not above");
  return upright;
}

bool ColoursInTheirCorners(const Survey& survey) {
  // Corner k of a yellow table has colour (yellow + k) % 4 in board order (red, green, yellow, blue).
  constexpr std::size_t kYellow = 2;
  bool passed = true;
  for (int corner = 0; corner < 4; ++corner) {
    const std::size_t c = (kYellow + static_cast<std::size_t>(corner)) % kColours;
    const int inside = survey.quarters[c][corner];
    const bool most = survey.patches[c] > 0 && inside * 2 > survey.patches[c];
    std::printf("  %s: %d of %d pixels %s\n", kBoard[c].name, inside, survey.patches[c],
                most ? (std::string("in the ") + kQuarterNames[corner]).c_str()
                     : (std::string("FAIL: not mostly in the ") + kQuarterNames[corner]).c_str());
    passed = passed && most;
  }
  return passed;
}

// The seats' profile panels of the match screen, in its 1080 x 1920 canvas: centred beside each corner
// (in corner order), above the board for the top corners and below it for the bottom ones.
constexpr double kCanvasWidth = 1080;
constexpr double kCanvasHeight = 1920;
constexpr double kSeatX = 360;
constexpr double kSeatY = 700;
constexpr double kProfileWidth = 220;
constexpr double kProfileHeight = 260;
constexpr std::array<std::array<double, 2>, 4> kSeatSides{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
// Of a panel's box: how much must differ from the background, and how many colours it must hold (the frame,
// the picture, the text).
constexpr double kSmallestSeatCover = 0.8;
constexpr int kFewestSeatColours = 8;

bool SeatsBesideTheCorners(const engine::render::PixelBuffer& pixels, const Survey& survey) {
  const double scaleX = pixels.width / kCanvasWidth;
  const double scaleY = pixels.height / kCanvasHeight;
  bool passed = true;
  for (int corner = 0; corner < 4; ++corner) {
    const auto [sideX, sideY] = kSeatSides[static_cast<std::size_t>(corner)];
    const int left = static_cast<int>(pixels.width / 2.0 + (sideX * kSeatX - kProfileWidth / 2) * scaleX);
    const int bottom = static_cast<int>(pixels.height / 2.0 + (sideY * kSeatY - kProfileHeight / 2) * scaleY);
    const int width = static_cast<int>(kProfileWidth * scaleX);
    const int height = static_cast<int>(kProfileHeight * scaleY);
    std::map<std::uint32_t, int> colours;
    int covered = 0;
    for (int y = std::max(bottom, 0); y < std::min(bottom + height, pixels.height); ++y) {
      for (int x = std::max(left, 0); x < std::min(left + width, pixels.width); ++x) {
        const std::uint32_t colour = Rgb(pixels.At(x, y));
        ++colours[colour];
        covered += colour != survey.commonest ? 1 : 0;
      }
    }
    const double cover = static_cast<double>(covered) / (width * height);
    const bool drawn = cover >= kSmallestSeatCover && static_cast<int>(colours.size()) >= kFewestSeatColours;
    std::printf("  %sthe seat beside the %s corner: %.0f%% drawn, %zu colours\n",
                drawn ? "" : "FAIL: ", kQuarterNames[corner], cover * 100, colours.size());
    passed = passed && drawn;
  }
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  const bool board = argc == 3 && std::string_view(argv[1]) == "--board";
  if (argc != 2 && !board) {
    std::fprintf(stderr, "usage: screenshot_check [--board] FILE\n");
    return 2;
  }
  const char* file = argv[argc - 1];
  const std::optional<engine::render::PixelBuffer> pixels = engine::render::LoadPixels(file);
  if (!pixels) {
    std::fprintf(stderr, "FAIL: %s is no picture\n", file);
    return 1;
  }
  std::printf("%s: ", file);
  const Survey survey = Take(*pixels);
  const bool drawn = IsDrawn(*pixels, survey);
  if (board) {
    const bool corners = ColoursInTheirCorners(survey);
    const bool seats = SeatsBesideTheCorners(*pixels, survey);
    const bool passed = drawn && corners && seats;
    std::printf(passed ? "passed\n"
                       : "FAIL: the board is blank, lacks a colour or a seat, or is laid out wrong\n");
    return passed ? 0 : 1;
  }
  const bool passed = drawn && LogoAboveTheMiddle(*pixels, survey);
  std::printf(passed ? "passed\n" : "FAIL: the picture is blank, lacks the logo or is upside down\n");
  return passed ? 0 : 1;
}
