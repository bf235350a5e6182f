// SPDX-License-Identifier: MIT
// The font the window draws text with: a system family that has the rupee sign (U+20B9), with its bold,
// italic and bold italic faces where they are installed (made from the regular face where not). Looked for
// at Debian's paths, in this order: Noto Sans (fonts-noto-core), DejaVu Sans (fonts-dejavu-core).
//
// TtfFonts measures for the text layout (FontMetrics.h) with the same faces it draws with, so the lines
// the layout breaks are the lines drawn. Sizes are pixels of the em; measures are cached. Main thread only,
// between TTF_Init and TTF_Quit.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontMetrics.h"

struct _TTF_Font;

namespace engine::render {

// Files of one family by FontStyle (Normal, Bold, Italic, BoldAndItalic); empty where not installed.
using FontFaces = std::array<std::filesystem::path, 4>;

// The installed families in order of preference, the regular face first of each.
std::vector<FontFaces> SystemFontFamilies();

class TtfFonts final : public ui::FontMetrics {
 public:
  // The first family of SystemFontFamilies() that opens and has the rupee sign; null, after a logged
  // error, when none does.
  static std::shared_ptr<TtfFonts> Open();
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  float Advance(std::string_view character, int fontSize, ui::FontStyle style) const override;
  float LineHeight(int fontSize) const override;

  // The face of the style set to `pixelSize` (at least 1), for drawing.
  _TTF_Font* Face(ui::FontStyle style, int pixelSize) const;

 private:
  struct OpenFace {
    _TTF_Font* font = nullptr;
    int size = 0;  // as last set
  };

  TtfFonts() = default;

  mutable std::array<OpenFace, 4> faces_;
  mutable std::unordered_map<std::uint64_t, float> advances_;
  mutable std::unordered_map<int, float> lineHeights_;
};

}  // namespace engine::render
