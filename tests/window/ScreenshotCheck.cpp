// SPDX-License-Identifier: MIT
// screenshot_check [--board | --two-seats | --letterboxed | --stakes | --dialog | --typing | --marks |
//                   --turbo | --content | --readable] FILE:
// passes when the PNG shows a drawn screen: a real picture (many colours, no colour covering nearly all of
// it) in which each of the board's four colours covers a patch, and then
//
//   (splash)       one logo, above the middle (so the frame is not upside down), not dimmed by anything over
//                  it: no patch of a board colour darkened as a dialog's backdrop darkens it;
//   --board        a four-player match laid out for a yellow table: most of each colour in its corner
//                  (yellow bottom left, then clockwise blue, red, green) and a drawn seat, above or below the
//                  board, beside each corner; and, by the places FILE.marks gives (GameBoardWindow.cpp):
//                  each pawn drawn in its colour at a readable size and standing out from what is under it,
//                  stacked pawns apart, each turning ring seen (its dark edge and its white), the guest's
//                  dice showing its face undimmed, every yard's middle white with pawns in it, and nothing
//                  drawn where the seat cards are to stay plain;
//   --two-seats    the marks' checks, and the two corners no one plays without pawns;
//   --letterboxed  a landscape picture with black bars left and right of a portrait screen of the phone's
//                  shape, which, cut out, passes the colour-corner and seat checks of --board;
//   --stakes       the online stake dialog (DialogWindow.cpp): by FILE.marks, at least kFewestStakeRows rows
//                  one under the other, none overlapping, each mostly in its ground (the theme's lit or
//                  plain row colour, as marked) with dark text on it, and its captions, colour choices
//                  and frame as --dialog (no board colours needed);
//   --dialog       a dialog or the lobby (no board colours needed), by FILE.marks (DialogWindow.cpp), and
//                  every "ink NAME" place it lists showing something, as --marks: every
//                  caption readable on its button (its glyphs in contrast with the button's face), in each
//                  row of toggles the one on edged dark and no paler (no more white in its face) than the
//                  others, which have no such edge,
//                  and every frame's edges crisp (the panel's and each field's);
//   --typing       --dialog, and the caret of the field typed in seen.
//   --marks        (instead of the board's colours) a dialog's picture: many colours, none covering nearly
//                  all, and every "ink NAME" place of FILE.marks (DialogWindow.cpp) showing something: a
//                  text's letters or a picture's lines stand apart from the place's commonest colour.
//   --turbo        the board's colours and --marks, and by FILE.marks (TurboWindow.cpp) the shown number
//                  panel whole on the screen on its dark ground, the other one below the screen, and each
//                  number looking its state: white when still to play, the turn's yellow when blinking,
//                  dimmed grey when played, and dimmed with the red skipped badge when skipped.
//   --content      --dialog and --marks together: a dialog whose captions and frames are checked and whose
//                  texts and pictures must all show.
//   --readable     --marks, and every "ink NAME" place a text whose letters stand in 4.5:1 contrast or more
//                  with its ground (a note coloured on a white panel), buttons left alone.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

bool Near(const Pixel& pixel, const engine::Color& colour, int tolerance = kTolerance) {
  const auto close = [tolerance](std::uint8_t value, float wanted) {
    return std::abs(static_cast<int>(value) - static_cast<int>(wanted * 255 + 0.5f)) <= tolerance;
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
  std::unordered_map<std::uint32_t, int> counts;
  std::uint32_t commonest = 0;
  int patches[kColours] = {};
  double rows[kColours] = {};  // summed, of every pixel in a board colour
  int quarters[kColours][4] = {};
};

// The board colours, read once: a picture has half a million pixels to compare with them.
const std::array<engine::Color, kColours>& BoardColours() {
  static const std::array<engine::Color, kColours> colours = [] {
    std::array<engine::Color, kColours> read;
    for (std::size_t c = 0; c < kColours; ++c) {
      read[c] = *engine::Color::FromHtml(kBoard[c].html);
    }
    return read;
  }();
  return colours;
}

Survey Take(const engine::render::PixelBuffer& pixels) {
  Survey survey;
  const std::array<engine::Color, kColours>& board = BoardColours();
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Pixel pixel = pixels.At(x, y);
      ++survey.counts[Rgb(pixel)];
      for (std::size_t c = 0; c < kColours; ++c) {
        if (Near(pixel, board[c])) {
          ++survey.patches[c];
          survey.rows[c] += y;
          ++survey.quarters[c][QuarterOf(x, y, pixels.width, pixels.height)];
        }
      }
    }
  }
  int largest = 0;
  for (const auto& [colour, count] : survey.counts) {
    // Of two as common, the lower colour, whatever order the table holds them in.
    if (count > largest || (count == largest && colour < survey.commonest)) {
      largest = count;
      survey.commonest = colour;
    }
  }
  return survey;
}

// Many colours, none covering nearly all, and (unless not needed) a patch of each board colour.
bool IsDrawn(const engine::render::PixelBuffer& pixels, const Survey& survey, bool boardColours = true) {
  const double share =
      static_cast<double>(survey.counts.at(survey.commonest)) / (pixels.width * pixels.height);
  std::printf("%d x %d, %zu colours, the commonest covers %.0f%%\n", pixels.width, pixels.height,
              survey.counts.size(), share * 100);
  bool passed = static_cast<int>(survey.counts.size()) >= kFewestColours && share <= kLargestShare;
  for (std::size_t c = 0; c < kColours; ++c) {
    std::printf("  %s %s: %d pixels\n", kBoard[c].name, kBoard[c].html, survey.patches[c]);
    passed = passed && (!boardColours || survey.patches[c] >= kSmallestPatch);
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

// Of the splash: the logo's colours dimmed as the shared dialogs' backdrop (black at 0.6) dims them, matched
// closely (the logo's own dark frame is near dimmed blue).
constexpr float kBackdropLeft = 0.4f;
constexpr int kDimmedTolerance = 8;

bool LogoNotCovered(const engine::render::PixelBuffer& pixels) {
  bool passed = true;
  for (const BoardColour& board : kBoard) {
    engine::Color dimmed = *engine::Color::FromHtml(board.html);
    dimmed = {dimmed.r * kBackdropLeft, dimmed.g * kBackdropLeft, dimmed.b * kBackdropLeft, 1};
    int count = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        count += Near(pixels.At(x, y), dimmed, kDimmedTolerance) ? 1 : 0;
      }
    }
    const bool clear = count < kSmallestPatch;
    std::printf("  %s%s dimmed: %d pixels\n", clear ? "" : "FAIL: ", board.name, count);
    passed = passed && clear;
  }
  return passed;
}

// One logo: the board colours lie in one square-ish box in the middle, not spread as two logos would.
bool OneLogo(const engine::render::PixelBuffer& pixels) {
  int left = pixels.width;
  int right = -1;
  int bottom = pixels.height;
  int top = -1;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      for (const engine::Color& board : BoardColours()) {
        if (Near(pixels.At(x, y), board)) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = std::min(bottom, y);
          top = std::max(top, y);
        }
      }
    }
  }
  const int width = right - left;
  const int height = top - bottom;
  const bool one = width > 0 && height > 0 && width < pixels.width * 0.7 &&
                   std::abs(width - height) < std::max(width, height) / 5;
  std::printf("  %sthe logo's colours lie in %d x %d pixels\n", one ? "" : "FAIL: ", width, height);
  return one;
}

// --- the places of GameBoardWindow's marks ---------------------------------------------------------------

struct Place {
  std::vector<std::string> words;  // what it is: "pawn", "yellow", ...
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

std::optional<std::vector<Place>> ReadMarks(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::printf("FAIL: no marks in %s\n", file.c_str());
    return std::nullopt;
  }
  std::vector<Place> places;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> all;
    for (std::string word; words >> word;) {
      all.push_back(word);
    }
    if (all.size() < 5) {
      continue;
    }
    Place place;
    place.x = std::atoi(all[all.size() - 4].c_str());
    place.y = std::atoi(all[all.size() - 3].c_str());
    place.width = std::atoi(all[all.size() - 2].c_str());
    place.height = std::atoi(all[all.size() - 1].c_str());
    place.words.assign(all.begin(), all.end() - 4);
    places.push_back(std::move(place));
  }
  return places;
}

// The pawns' and rings' dark edge.
constexpr const char* kEdge = "#1B2433";
// Pixels of a kind in a rectangle, and all of them.
struct Count {
  int matching = 0;
  int all = 0;
  double Share() const { return all > 0 ? static_cast<double>(matching) / all : 0; }
};

template <class Test>
Count CountIn(const engine::render::PixelBuffer& pixels, int left, int bottom, int width, int height,
              Test test) {
  Count count;
  for (int y = std::max(bottom, 0); y < std::min(bottom + height, pixels.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(left + width, pixels.width); ++x) {
      ++count.all;
      count.matching += test(pixels.At(x, y)) ? 1 : 0;
    }
  }
  return count;
}

bool IsWhite(const Pixel& pixel) {
  return pixel[0] >= 240 && pixel[1] >= 240 && pixel[2] >= 240;
}

engine::Color ColourNamed(const std::string& name) {
  for (const BoardColour& board : kBoard) {
    if (name == board.name) {
      return *engine::Color::FromHtml(board.html);
    }
  }
  return {};
}

// Readable sizes, in pixels of the half-size window: a pawn alone stands 24 x 32.
constexpr int kSmallestPawnWidth = 12;
constexpr int kSmallestPawnHeight = 16;
// Of a pawn's rectangle: its colour covers some, but not nearly all (then it is lost on its own colour).
constexpr double kLeastPawnColour = 0.12;
constexpr double kMostPawnColour = 0.6;
constexpr double kLeastPawnEdge = 0.04;

bool PawnStandsOut(const engine::render::PixelBuffer& pixels, const Place& pawn) {
  const engine::Color colour = ColourNamed(pawn.words[1]);
  const engine::Color edge = *engine::Color::FromHtml(kEdge);
  const Count body = CountIn(pixels, pawn.x, pawn.y, pawn.width, pawn.height,
                             [&](const Pixel& pixel) { return Near(pixel, colour); });
  const Count dark = CountIn(pixels, pawn.x, pawn.y, pawn.width, pawn.height,
                             [&](const Pixel& pixel) { return Near(pixel, edge); });
  const bool big = pawn.width >= kSmallestPawnWidth && pawn.height >= kSmallestPawnHeight;
  const bool passed = big && body.Share() >= kLeastPawnColour && body.Share() <= kMostPawnColour &&
                      dark.Share() >= kLeastPawnEdge;
  std::printf("  %s%s pawn at %d,%d: %d x %d, %.0f%% its colour, %.0f%% edge\n",
              passed ? "" : "FAIL: ", pawn.words[1].c_str(), pawn.x, pawn.y, pawn.width, pawn.height,
              body.Share() * 100, dark.Share() * 100);
  return passed;
}

// Two pawns of one colour whose centres are this close (of a pawn's width) would read as one.
constexpr double kNearestPawns = 0.3;

bool PawnsApart(const std::vector<Place>& places) {
  bool passed = true;
  for (std::size_t a = 0; a < places.size(); ++a) {
    for (std::size_t b = a + 1; b < places.size(); ++b) {
      const Place& one = places[a];
      const Place& other = places[b];
      if (one.words[0] != "pawn" || other.words[0] != "pawn" || one.words[1] != other.words[1]) {
        continue;
      }
      const double dx = (one.x + one.width / 2.0) - (other.x + other.width / 2.0);
      const double dy = (one.y + one.height / 2.0) - (other.y + other.height / 2.0);
      if (std::hypot(dx, dy) < kNearestPawns * one.width) {
        std::printf("  FAIL: two %s pawns stand on each other at %d,%d\n", one.words[1].c_str(), one.x,
                    one.y);
        passed = false;
      }
    }
  }
  return passed;
}

// The ring shows below its pawn: there its dark edge and its white must both be seen.
constexpr double kLeastRing = 0.05;

bool RingSeen(const engine::render::PixelBuffer& pixels, const Place& ring, const Place& pawn) {
  const int height = pawn.y - ring.y;
  const engine::Color edge = *engine::Color::FromHtml(kEdge);
  const Count dark = CountIn(pixels, ring.x, ring.y, ring.width, height,
                             [&](const Pixel& pixel) { return Near(pixel, edge); });
  const Count white = CountIn(pixels, ring.x, ring.y, ring.width, height, IsWhite);
  const bool passed = height > 0 && dark.Share() >= kLeastRing && white.Share() >= kLeastRing;
  std::printf("  %sring under the %s pawn at %d,%d: %.0f%% edge, %.0f%% white\n",
              passed ? "" : "FAIL: ", pawn.words[1].c_str(), pawn.x, pawn.y, dark.Share() * 100,
              white.Share() * 100);
  return passed;
}

// An undimmed face is white; dimmed by a disabled tint it is grey.
constexpr double kLeastDiceWhite = 0.3;

bool DiceUndimmed(const engine::render::PixelBuffer& pixels, const Place& dice) {
  const Count white = CountIn(pixels, dice.x, dice.y, dice.width, dice.height, IsWhite);
  const bool passed = white.Share() >= kLeastDiceWhite;
  std::printf("  %sthe guest's dice: %.0f%% white\n", passed ? "" : "FAIL: ", white.Share() * 100);
  return passed;
}

// A yard's middle is white; with pawns in it their edges show, without none do.
constexpr double kLeastYardWhite = 0.3;
constexpr int kLeastYardEdge = 50;
constexpr int kMostEmptyYardEdge = 10;

bool YardAsItShould(const engine::render::PixelBuffer& pixels, const Place& yard) {
  const engine::Color edge = *engine::Color::FromHtml(kEdge);
  const Count white = CountIn(pixels, yard.x, yard.y, yard.width, yard.height, IsWhite);
  const Count dark = CountIn(pixels, yard.x, yard.y, yard.width, yard.height,
                             [&](const Pixel& pixel) { return Near(pixel, edge); });
  const bool used = yard.words[2] == "used";
  const bool passed = white.Share() >= kLeastYardWhite &&
                      (used ? dark.matching >= kLeastYardEdge : dark.matching <= kMostEmptyYardEdge);
  std::printf("  %s%s yard, %s: %.0f%% white, %d pixels of pawn edges\n",
              passed ? "" : "FAIL: ", yard.words[1].c_str(), used ? "played" : "played by no one",
              white.Share() * 100, dark.matching);
  return passed;
}

// Nothing drawn: every pixel of the middle of the place (its edges may touch neighbours) close to the
// commonest one.
constexpr int kMostChannelSum = 96;
constexpr double kMostStrayShare = 0.01;

bool Plain(const engine::render::PixelBuffer& pixels, const Place& place) {
  const int left = place.x + place.width / 6;
  const int bottom = place.y + place.height / 6;
  const int width = place.width * 2 / 3;
  const int height = place.height * 2 / 3;
  std::map<std::uint32_t, int> colours;
  CountIn(pixels, left, bottom, width, height, [&](const Pixel& pixel) {
    ++colours[Rgb(pixel)];
    return false;
  });
  std::uint32_t commonest = 0;
  int most = 0;
  for (const auto& [colour, count] : colours) {
    if (count > most) {
      most = count;
      commonest = colour;
    }
  }
  const Count stray = CountIn(pixels, left, bottom, width, height, [&](const Pixel& pixel) {
    const int sum = std::abs(pixel[0] - static_cast<int>(commonest >> 16 & 0xFF)) +
                    std::abs(pixel[1] - static_cast<int>(commonest >> 8 & 0xFF)) +
                    std::abs(pixel[2] - static_cast<int>(commonest & 0xFF));
    return sum > kMostChannelSum;
  });
  const bool passed = stray.Share() <= kMostStrayShare;
  std::printf("  %sthe seat card at %d,%d is plain: %.1f%% drawn on\n", passed ? "" : "FAIL: ", place.x,
              place.y, stray.Share() * 100);
  return passed;
}

bool MarksAsTheyShould(const engine::render::PixelBuffer& pixels, const std::vector<Place>& places) {
  bool passed = PawnsApart(places);
  const Place* lastPawn = nullptr;
  int pawns = 0;
  for (const Place& place : places) {
    const std::string& kind = place.words[0];
    if (kind == "pawn") {
      passed = PawnStandsOut(pixels, place) && passed;
      lastPawn = &place;
      ++pawns;
    } else if (kind == "ring" && lastPawn != nullptr) {
      passed = RingSeen(pixels, place, *lastPawn) && passed;
    } else if (kind == "dice") {
      passed = DiceUndimmed(pixels, place) && passed;
    } else if (kind == "yard") {
      passed = YardAsItShould(pixels, place) && passed;
    } else if (kind == "plain") {
      passed = Plain(pixels, place) && passed;
    }
  }
  return passed && pawns > 0;
}

// --- the stake dialog's rows -----------------------------------------------------------------------------

constexpr std::size_t kFewestStakeRows = 6;
// Of a row's rectangle: its ground covers this much, and dark text pixels (near black) at least this much.
constexpr double kLeastRowGround = 0.4;
constexpr double kLeastRowText = 0.01;
// core/ui/Theme.h's activeRow and normalRow.
constexpr engine::Color kActiveRow{0.74f, 0.93f, 0.76f, 1};
constexpr engine::Color kNormalRow{0.9f, 0.9f, 0.92f, 1};

bool IsDark(const Pixel& pixel) {
  return pixel[0] < 90 && pixel[1] < 90 && pixel[2] < 90;
}

bool StakeRowsAsTheyShould(const engine::render::PixelBuffer& pixels, const std::vector<Place>& places) {
  bool passed = true;
  std::size_t rows = 0;
  const Place* above = nullptr;
  for (const Place& row : places) {
    if (row.words.size() < 2 || row.words[0] != "row") {
      continue;
    }
    ++rows;
    const engine::Color ground = row.words[1] == "active" ? kActiveRow : kNormalRow;
    const Count in = CountIn(pixels, row.x, row.y, row.width, row.height,
                             [&](const Pixel& pixel) { return Near(pixel, ground, 6); });
    const Count text = CountIn(pixels, row.x, row.y, row.width, row.height, IsDark);
    const bool apart = above == nullptr || row.y + row.height <= above->y;
    const bool good =
        apart && row.height > 0 && in.Share() >= kLeastRowGround && text.Share() >= kLeastRowText;
    std::printf("  %s%s row at %d,%d (%d x %d): %.0f%% its ground, %.1f%% text%s\n",
                good ? "" : "FAIL: ", row.words[1].c_str(), row.x, row.y, row.width, row.height,
                in.Share() * 100, text.Share() * 100, apart ? "" : ", overlapping the row above");
    passed = passed && good;
    above = &row;
  }
  std::printf("  %s%zu rows\n", rows >= kFewestStakeRows ? "" : "FAIL: ", rows);
  return passed && rows >= kFewestStakeRows;
}

// --- a dialog's widgets ----------------------------------------------------------------------------------

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, as contrast ratios are reckoned.
double Luminance(const Pixel& pixel) {
  return 0.2126 * Linear(pixel[0]) + 0.7152 * Linear(pixel[1]) + 0.0722 * Linear(pixel[2]);
}

double Contrast(double one, double other) {
  return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// How much white is mixed in: a face veiled in white is paler whatever its hue.
double Whiteness(const Pixel& pixel) {
  return std::min({pixel[0], pixel[1], pixel[2]}) / 255.0;
}

// The middle of a widget, clear of its rounded corners and its shadow.
Place Middle(const Place& place) {
  Place middle = place;
  middle.x = place.x + place.width / 8;
  middle.y = place.y + place.height / 4;
  middle.width = place.width * 3 / 4;
  middle.height = place.height / 2;
  return middle;
}

Pixel Commonest(const engine::render::PixelBuffer& pixels, const Place& place) {
  std::map<std::uint32_t, int> colours;
  std::map<std::uint32_t, Pixel> examples;
  CountIn(pixels, place.x, place.y, place.width, place.height, [&](const Pixel& pixel) {
    ++colours[Rgb(pixel)];
    examples[Rgb(pixel)] = pixel;
    return false;
  });
  std::uint32_t commonest = 0;
  int most = -1;
  for (const auto& [colour, count] : colours) {
    if (count > most) {
      most = count;
      commonest = colour;
    }
  }
  return examples[commonest];
}

// Glyph pixels in at least this contrast with the face (the common bar for text), and enough of them.
constexpr double kLeastCaptionContrast = 4.5;
constexpr int kLeastGlyphPixels = 20;

bool CaptionReadable(const engine::render::PixelBuffer& pixels, const Place& button) {
  const Place middle = Middle(button);
  const double face = Luminance(Commonest(pixels, middle));
  const Count glyphs =
      CountIn(pixels, middle.x, middle.y, middle.width, middle.height,
              [&](const Pixel& pixel) { return Contrast(Luminance(pixel), face) >= kLeastCaptionContrast; });
  const bool passed = glyphs.matching >= kLeastGlyphPixels;
  std::printf("  %sthe caption at %d,%d: %d pixels in %.1f:1 contrast or more with its button's face\n",
              passed ? "" : "FAIL: ", button.x, button.y, glyphs.matching, kLeastCaptionContrast);
  return passed;
}

// A toggle that is on is edged dark: pixels far darker than its face.
constexpr double kDarkOfFace = 0.25;
constexpr double kLeastEdgeOn = 0.06;
constexpr double kMostEdgeOff = 0.02;
constexpr double kWhitenessTolerance = 0.1;

struct ToggleLook {
  double edge = 0;
  double whiteness = 0;
};

ToggleLook LookOf(const engine::render::PixelBuffer& pixels, const Place& toggle) {
  const Pixel face = Commonest(pixels, Middle(toggle));
  const double faceLuminance = Luminance(face);
  const Count edge =
      CountIn(pixels, toggle.x, toggle.y, toggle.width, toggle.height,
              [&](const Pixel& pixel) { return Luminance(pixel) < kDarkOfFace * faceLuminance; });
  return {edge.Share(), Whiteness(face)};
}

bool TogglesShowTheChoice(const engine::render::PixelBuffer& pixels, const std::vector<Place>& places) {
  std::map<std::string, std::vector<const Place*>> rows;
  for (const Place& place : places) {
    if (place.words[0] == "toggle" && place.words.size() == 3) {
      rows[place.words[1]].push_back(&place);
    }
  }
  bool passed = true;
  for (const auto& [row, toggles] : rows) {
    const auto on = std::find_if(toggles.begin(), toggles.end(),
                                 [](const Place* toggle) { return toggle->words[2] == "on"; });
    if (on == toggles.end()) {
      continue;  // a row where nothing is chosen yet
    }
    const ToggleLook chosen = LookOf(pixels, **on);
    bool rowPassed = chosen.edge >= kLeastEdgeOn;
    std::printf("  %s%s: the one on at %d,%d is %.0f%% edge, its face %.2f white\n",
                rowPassed ? "" : "FAIL: ", row.c_str(), (*on)->x, (*on)->y, chosen.edge * 100,
                chosen.whiteness);
    for (const Place* toggle : toggles) {
      if (toggle == *on) {
        continue;
      }
      const ToggleLook other = LookOf(pixels, *toggle);
      const bool apart =
          other.edge <= kMostEdgeOff && chosen.whiteness <= other.whiteness + kWhitenessTolerance;
      std::printf("  %s  one off at %d,%d: %.0f%% edge, its face %.2f white\n",
                  apart ? "" : "FAIL: ", toggle->x, toggle->y, other.edge * 100, other.whiteness);
      rowPassed = rowPassed && apart;
    }
    passed = passed && rowPassed;
  }
  return passed;
}

// Across a frame's edge, from a little outside to a little inside, only a few pixels lie between the two
// sides' levels (its antialiasing and its thin border); a frame stretched whole blurs over many.
constexpr int kOutside = 8;
constexpr int kInside = 12;
constexpr int kMostEdgePixels = 5;

int BlurAcross(const engine::render::PixelBuffer& pixels, int x, int y, int dx, int dy) {
  std::vector<double> levels;
  for (int step = -kOutside; step <= kInside; ++step) {
    const int px = std::clamp(x + dx * step, 0, pixels.width - 1);
    const int py = std::clamp(y + dy * step, 0, pixels.height - 1);
    levels.push_back(Luminance(pixels.At(px, py)));
  }
  const double outside = levels.front();
  const double inside = levels.back();
  const double low = std::min(outside, inside) + 0.1 * std::fabs(inside - outside);
  const double high = std::max(outside, inside) - 0.1 * std::fabs(inside - outside);
  return static_cast<int>(
      std::count_if(levels.begin(), levels.end(), [&](double level) { return level > low && level < high; }));
}

bool FrameCrisp(const engine::render::PixelBuffer& pixels, const Place& frame) {
  const int middleX = frame.x + frame.width / 2;
  const int middleY = frame.y + frame.height / 2;
  const int left = BlurAcross(pixels, frame.x, middleY, 1, 0);
  const int right = BlurAcross(pixels, frame.x + frame.width - 1, middleY, -1, 0);
  const int top = BlurAcross(pixels, middleX, frame.y + frame.height - 1, 0, -1);
  const bool passed = std::max({left, right, top}) <= kMostEdgePixels;
  std::printf("  %sthe frame at %d,%d, %d x %d: its left, right and top edges over %d, %d and %d pixels\n",
              passed ? "" : "FAIL: ", frame.x, frame.y, frame.width, frame.height, left, right, top);
  return passed;
}

// The caret: a bar in the text's dark colour, a pixel either side of its place allowed.
constexpr double kDarkest = 0.05;

bool CaretSeen(const engine::render::PixelBuffer& pixels, const Place& caret) {
  const Count dark = CountIn(pixels, caret.x - 1, caret.y, caret.width + 2, caret.height,
                             [](const Pixel& pixel) { return Luminance(pixel) < kDarkest; });
  const bool passed = caret.height > 0 && dark.matching >= caret.height;
  std::printf("  %sthe caret at %d,%d, %d pixels high: %d dark pixels\n", passed ? "" : "FAIL: ", caret.x,
              caret.y, caret.height, dark.matching);
  return passed;
}

bool DialogAsItShould(const engine::render::PixelBuffer& pixels, const std::vector<Place>& places,
                      bool typing) {
  bool passed = TogglesShowTheChoice(pixels, places);
  int captions = 0;
  int carets = 0;
  for (const Place& place : places) {
    const std::string& kind = place.words[0];
    if (kind == "caption") {
      passed = CaptionReadable(pixels, place) && passed;
      ++captions;
    } else if (kind == "frame") {
      passed = FrameCrisp(pixels, place) && passed;
    } else if (kind == "caret") {
      passed = CaretSeen(pixels, place) && passed;
      ++carets;
    }
  }
  if (typing && carets == 0) {
    std::printf("  FAIL: no caret in the field being typed in\n");
  }
  return passed && captions > 0 && (!typing || carets > 0);
}

// A widget that shows something: its rectangle is no flat patch, enough of it stands apart from its most
// common colour (a text's letters, a picture's lines).
bool Inked(const engine::render::PixelBuffer& pixels, const Place& place) {
  constexpr int kApart = 90;
  constexpr double kInk = 0.01;
  std::map<std::uint32_t, int> colours;
  CountIn(pixels, place.x, place.y, place.width, place.height, [&](const Pixel& pixel) {
    ++colours[(static_cast<std::uint32_t>(pixel[0]) << 16) | (static_cast<std::uint32_t>(pixel[1]) << 8) |
              pixel[2]];
    return false;
  });
  if (colours.empty()) {
    std::printf("  FAIL: %s lies outside the picture\n", place.words.back().c_str());
    return false;
  }
  const std::uint32_t common =
      std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  const Count ink = CountIn(pixels, place.x, place.y, place.width, place.height, [&](const Pixel& pixel) {
    return std::abs(pixel[0] - static_cast<int>(common >> 16)) +
               std::abs(pixel[1] - static_cast<int>((common >> 8) & 0xFF)) +
               std::abs(pixel[2] - static_cast<int>(common & 0xFF)) >=
           kApart;
  });
  const bool shown = ink.Share() >= kInk;
  std::printf("  %s%s: %.1f%% ink\n", shown ? "" : "FAIL: ", place.words.back().c_str(), ink.Share() * 100);
  return shown;
}

// A dialog's picture: many colours, none covering nearly all, and every "ink NAME" place inked.
bool MarksInked(const engine::render::PixelBuffer& pixels, const Survey& survey,
                const std::vector<Place>& places) {
  const double share =
      static_cast<double>(survey.counts.at(survey.commonest)) / (pixels.width * pixels.height);
  bool passed = static_cast<int>(survey.counts.size()) >= kFewestColours && share <= kLargestShare;
  std::printf("%zu colours, the commonest covers %.0f%%\n", survey.counts.size(), share * 100);
  int inks = 0;
  for (const Place& place : places) {
    if (place.words[0] == "ink") {
      passed = Inked(pixels, place) && passed;
      ++inks;
    }
  }
  return passed && inks > 0;
}

// --- the Turbo number panels
// --------------------------------------------------------------------------------

// The panels' ground and the colours of a number's states (TurboNumberItem.h, resources/GamePlay/turbo_*).
constexpr const char* kPanelGround = "#0B1A33";
constexpr const char* kBlinkYellow = "#FFEB04";
constexpr const char* kSkipRed = "#BC1419";

bool PanelPlaced(const engine::render::PixelBuffer& pixels, const Place& place, bool shown) {
  if (!shown) {
    const bool below = place.y + place.height <= 0;
    std::printf("  %s%s below the screen\n", below ? "" : "FAIL: not ", place.words.back().c_str());
    return below;
  }
  const bool whole = place.x >= 0 && place.y >= 0 && place.x + place.width <= pixels.width &&
                     place.y + place.height <= pixels.height;
  const engine::Color ground = *engine::Color::FromHtml(kPanelGround);
  const Count dark = CountIn(pixels, place.x, place.y, place.width, place.height,
                             [&](const Pixel& pixel) { return Near(pixel, ground); });
  const bool passed = whole && dark.Share() >= 0.3;
  std::printf("  %s%s %s on the screen, %.0f%% on its ground\n",
              passed ? "" : "FAIL: ", place.words.back().c_str(), whole ? "whole" : "not whole",
              dark.Share() * 100);
  return passed;
}

bool NumberLooksItsState(const engine::render::PixelBuffer& pixels, const Place& place) {
  const std::string& state = place.words.back();
  const Place middle = Middle(place);
  const auto share = [&](const Place& area, const char* html) {
    const engine::Color colour = *engine::Color::FromHtml(html);
    return CountIn(pixels, area.x, area.y, area.width, area.height,
                   [&](const Pixel& pixel) { return Near(pixel, colour); })
        .Share();
  };
  const double white = share(middle, "#FFFFFF");
  const double yellow = share(middle, kBlinkYellow);
  const double red = share(place, kSkipRed);
  // A dimmed number: its ground is the white half over the dark panel, a mid grey.
  const double ground = Luminance(Commonest(pixels, middle));
  const bool dimmed = white < 0.05 && yellow < 0.05 && ground > 0.1 && ground < 0.5;
  bool passed = false;
  if (state == "active") {
    passed = white >= 0.35 && red < 0.01;
  } else if (state == "blinking") {
    passed = yellow >= 0.35;
  } else if (state == "played") {
    passed = dimmed && red < 0.01;
  } else if (state == "skipped") {
    passed = dimmed && red >= 0.02;
  }
  std::printf("  %snumber %s: %.0f%% white, %.0f%% yellow, %.1f%% red, ground luminance %.2f\n",
              passed ? "" : "FAIL: ", state.c_str(), white * 100, yellow * 100, red * 100, ground);
  return passed;
}

bool TurboAsItShould(const engine::render::PixelBuffer& pixels, const std::vector<Place>& places) {
  bool passed = true;
  std::map<std::string, int> states;
  for (const Place& place : places) {
    if (place.words[0] == "shown" || place.words[0] == "hidden") {
      passed = PanelPlaced(pixels, place, place.words[0] == "shown") && passed;
    } else if (place.words[0] == "number") {
      passed = NumberLooksItsState(pixels, place) && passed;
      ++states[place.words.back()];
    }
  }
  return passed && states["active"] > 0 && states["blinking"] == 1;
}

// --- a landscape window ----------------------------------------------------------------------------------

constexpr double kPhoneShape = 1080.0 / 1920.0;
constexpr double kShapeTolerance = 0.03;

// The portrait screen between black bars, cut out; nothing when the bars or the shape are wrong.
std::optional<engine::render::PixelBuffer> Letterboxed(const engine::render::PixelBuffer& pixels) {
  int left = pixels.width;
  int right = -1;
  for (int x = 0; x < pixels.width; ++x) {
    for (int y = 0; y < pixels.height; ++y) {
      const Pixel pixel = pixels.At(x, y);
      if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        break;
      }
    }
  }
  const int width = right - left + 1;
  const double shape = static_cast<double>(width) / pixels.height;
  const bool boxed = right > left && left > 0 && right < pixels.width - 1 &&
                     std::abs(shape - kPhoneShape) <= kShapeTolerance * kPhoneShape;
  std::printf("  %sthe screen stands in columns %d to %d of %d, shape %.3f (the phone's %.3f)\n",
              boxed ? "" : "FAIL: ", left, right, pixels.width, shape, kPhoneShape);
  if (!boxed) {
    return std::nullopt;
  }
  engine::render::PixelBuffer cut{width, pixels.height, std::vector<std::uint8_t>()};
  cut.rgba.reserve(static_cast<std::size_t>(width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = left; x <= right; ++x) {
      const Pixel pixel = pixels.At(x, y);
      cut.rgba.insert(cut.rgba.end(), pixel.begin(), pixel.end());
    }
  }
  return cut;
}

// --- texts on their ground ------------------------------------------------------------------------------

// Every "ink NAME" place's letters in the bar a caption meets, against the place's commonest colour.
bool MarksReadable(const engine::render::PixelBuffer& pixels, const std::vector<Place>& places) {
  bool passed = true;
  for (const Place& place : places) {
    if (place.words[0] != "ink") {
      continue;
    }
    const double ground = Luminance(Commonest(pixels, place));
    const Count glyphs = CountIn(
        pixels, place.x, place.y, place.width, place.height,
        [&](const Pixel& pixel) { return Contrast(Luminance(pixel), ground) >= kLeastCaptionContrast; });
    const bool readable = glyphs.matching >= kLeastGlyphPixels;
    std::printf("  %s%s: %d pixels in %.1f:1 contrast or more with its ground\n",
                readable ? "" : "FAIL: ", place.words.back().c_str(), glyphs.matching, kLeastCaptionContrast);
    passed = readable && passed;
  }
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if ((argc != 2 && argc != 3) ||
      (argc == 3 && mode != "--board" && mode != "--two-seats" && mode != "--letterboxed" &&
       mode != "--stakes" && mode != "--dialog" && mode != "--typing" && mode != "--marks" &&
       mode != "--turbo" && mode != "--content" && mode != "--readable")) {
    std::fprintf(stderr,
                 "usage: screenshot_check [--board | --two-seats | --letterboxed | --stakes | --dialog | "
                 "--typing | --marks | --turbo | --content | --readable] FILE\n");
    return 2;
  }
  const std::string file = argv[argc - 1];
  const std::optional<engine::render::PixelBuffer> pixels = engine::render::LoadPixels(file);
  if (!pixels) {
    std::fprintf(stderr, "FAIL: %s is no picture\n", file.c_str());
    return 1;
  }
  std::printf("%s: ", file.c_str());
  if (mode == "--letterboxed") {
    const std::optional<engine::render::PixelBuffer> screen = Letterboxed(*pixels);
    bool passed = screen.has_value();
    if (screen) {
      const Survey survey = Take(*screen);
      passed = IsDrawn(*screen, survey) && ColoursInTheirCorners(survey);
      passed = SeatsBesideTheCorners(*screen, survey) && passed;
    }
    std::printf(passed ? "passed\n" : "FAIL: the portrait screen is not whole between bars\n");
    return passed ? 0 : 1;
  }
  const Survey survey = Take(*pixels);
  if (mode == "--dialog" || mode == "--typing") {
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    // A dialog that lists its figures ("ink NAME") must show each of them too.
    const bool listsInk = marks && std::any_of(marks->begin(), marks->end(),
                                               [](const Place& p) { return p.words[0] == "ink"; });
    const bool passed = IsDrawn(*pixels, survey, false) && marks &&
                        DialogAsItShould(*pixels, *marks, mode == "--typing") &&
                        (!listsInk || MarksInked(*pixels, survey, *marks));
    std::printf(
        passed ? "passed\n"
               : "FAIL: a caption is unreadable, a choice unclear, a frame blurred or the caret missing\n");
    return passed ? 0 : 1;
  }
  if (mode == "--stakes") {
    // Its colour choices are checked as a dialog's toggles: the ones not chosen are drawn darker.
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    const bool passed = IsDrawn(*pixels, survey, false) && marks && StakeRowsAsTheyShould(*pixels, *marks) &&
                        DialogAsItShould(*pixels, *marks, false);
    std::printf(passed ? "passed\n"
                       : "FAIL: the stake dialog lacks its colours or rows, or a row is unreadable\n");
    return passed ? 0 : 1;
  }
  if (mode == "--content") {
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    const bool passed = IsDrawn(*pixels, survey, false) && marks &&
                        DialogAsItShould(*pixels, *marks, false) && MarksInked(*pixels, survey, *marks);
    std::printf(passed ? "passed\n"
                       : "FAIL: a caption is unreadable, a frame blurred or a widget shows nothing\n");
    return passed ? 0 : 1;
  }
  if (mode == "--marks") {
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    const bool passed = marks && MarksInked(*pixels, survey, *marks);
    std::printf(passed ? "passed\n" : "FAIL: the picture is blank or a widget it lists shows nothing\n");
    return passed ? 0 : 1;
  }
  if (mode == "--readable") {
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    const bool passed = marks && MarksInked(*pixels, survey, *marks) && MarksReadable(*pixels, *marks);
    std::printf(passed ? "passed\n"
                       : "FAIL: a text it lists shows nothing or cannot be read on its ground\n");
    return passed ? 0 : 1;
  }
  if (mode == "--turbo") {
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    const bool passed = IsDrawn(*pixels, survey) && marks && MarksInked(*pixels, survey, *marks) &&
                        TurboAsItShould(*pixels, *marks);
    std::printf(passed ? "passed\n"
                       : "FAIL: a number panel is misplaced, or a number does not look its state\n");
    return passed ? 0 : 1;
  }
  const bool drawn = IsDrawn(*pixels, survey);
  if (!mode.empty()) {
    const std::optional<std::vector<Place>> marks = ReadMarks(file + ".marks");
    bool passed = drawn && marks && MarksAsTheyShould(*pixels, *marks);
    if (mode == "--board") {
      passed = ColoursInTheirCorners(survey) && passed;
      passed = SeatsBesideTheCorners(*pixels, survey) && passed;
    }
    std::printf(
        passed ? "passed\n"
               : "FAIL: the board is blank, lacks a colour or a seat, is laid out wrong or hides a pawn\n");
    return passed ? 0 : 1;
  }
  const bool logo = LogoAboveTheMiddle(*pixels, survey);
  const bool passed = drawn && logo && OneLogo(*pixels) && LogoNotCovered(*pixels);
  std::printf(passed ? "passed\n"
                     : "FAIL: the picture is blank, lacks the logo, shows it covered or twice\n");
  return passed ? 0 : 1;
}
