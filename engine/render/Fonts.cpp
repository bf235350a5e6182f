// SPDX-License-Identifier: MIT
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Finds the installed font families, opens the first usable one as four faces, and measures text
// with those faces. Open walks the families in order and keeps one only if all four faces open and
// the regular one has the rupee sign. Advance and LineHeight get their numbers through Face, which
// resizes a face in place, and cache them by size. A face is therefore at whatever size was last
// asked of it, and drawing code has to call Face again before relying on a size.
constexpr char32_t kRupeeSign = U'\u20B9';
constexpr int kLargestSize = 2000;

struct Family {
  const char* folder;
  std::array<const char*, 4> files;  // by FontStyle
};

constexpr std::array<Family, 2> kFamilies{{
    {"/usr/share/fonts/truetype/noto",
     {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"}},
    {"/usr/share/fonts/truetype/dejavu",
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
}};

// What TTF_STYLE_* makes a face of the style from the regular one.
int SynthesisedStyle(ui::FontStyle style) {
  switch (style) {
    case ui::FontStyle::Normal:
      return TTF_STYLE_NORMAL;
    case ui::FontStyle::Bold:
      return TTF_STYLE_BOLD;
    case ui::FontStyle::Italic:
      return TTF_STYLE_ITALIC;
    case ui::FontStyle::BoldAndItalic:
      return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
  }
  return TTF_STYLE_NORMAL;
}

// Face, Advance and LineHeight all clamp here, so a cached measure and the face it came from agree
// on the size: 0 becomes 1 and 5000 becomes 2000.
int ClampedSize(int size) {
  return std::clamp(size, 1, kLargestSize);
}

}  // namespace

std::vector<FontFaces> SystemFontFamilies() {
  std::vector<FontFaces> found;
  for (const Family& family : kFamilies) {
    FontFaces faces;
    for (std::size_t style = 0; style < faces.size(); ++style) {
      const fs::path file = fs::path(family.folder) / family.files[style];
      // The error_code overload reports failure without throwing, so an unreadable path simply
      // counts as not installed.
      std::error_code error;
      if (fs::is_regular_file(file, error)) {
        faces[style] = file;
      }
    }
    // Without its regular face a family is dropped, because Open falls back to faces[0] for each
    // missing style.
    if (!faces[0].empty()) {
      found.push_back(std::move(faces));
    }
  }
  return found;
}

std::shared_ptr<TtfFonts> TtfFonts::Open() {
  for (const FontFaces& faces : SystemFontFamilies()) {
    // The constructor is private, so make_shared cannot be used. A rejected candidate closes its
    // opened faces through the destructor, which skips those still null.
    std::shared_ptr<TtfFonts> fonts(new TtfFonts());
    bool opened = true;
    for (std::size_t style = 0; style < faces.size() && opened; ++style) {
      const bool own = !faces[style].empty();
      OpenFace& face = fonts->faces_[style];
      // A missing style opens the regular file a second time, giving it a handle of its own whose
      // style can be set without changing the regular face.
      face.font = TTF_OpenFont((own ? faces[style] : faces[0]).c_str(), 16);
      face.size = 16;
      opened = face.font != nullptr;
      if (opened && !own) {
        TTF_SetFontStyle(face.font, SynthesisedStyle(static_cast<ui::FontStyle>(style)));
      }
    }
    if (opened && TTF_GlyphIsProvided32(fonts->faces_[0].font, kRupeeSign) != 0) {
      LogInfo("fonts: " + faces[0].string());
      return fonts;
    }
    LogWarning("fonts: " + faces[0].string() + " does not open or lacks the rupee sign");
  }
  LogError("fonts: no font with the rupee sign; install fonts-noto-core or fonts-dejavu-core");
  return nullptr;
}

TtfFonts::~TtfFonts() {
  for (OpenFace& face : faces_) {
    if (face.font != nullptr) {
      TTF_CloseFont(face.font);
    }
  }
}

TTF_Font* TtfFonts::Face(ui::FontStyle style, int pixelSize) const {
  OpenFace& face = faces_[static_cast<std::size_t>(style)];
  const int size = ClampedSize(pixelSize);
  // Setting a size drops the face's glyph cache, so only a change is passed on.
  if (face.size != size) {
    TTF_SetFontSize(face.font, size);
    face.size = size;
  }
  return face.font;
}

float TtfFonts::Advance(std::string_view character, int fontSize, ui::FontStyle style) const {
  const int size = ClampedSize(fontSize);
  // A tab has no glyph of its own in the faces: it stands as a blank, as TextureCache draws it.
  const char32_t point = Utf8CodePoint(character, 0) == U'\t' ? U' ' : Utf8CodePoint(character, 0);
  // Style takes bits 0 and 1, size bits 2 to 15, the code point the rest. The largest size, 2000,
  // shifts to 8000 and stays below bit 16. For 'A' (65) at size 16 in style 0 the key is 65 *
  // 65536 + 64 = 4259904.
  const std::uint64_t key = static_cast<std::uint64_t>(point) << 16 | static_cast<std::uint64_t>(size) << 2 |
                            static_cast<std::uint64_t>(style);
  // A failed measurement stays cached as 0 and is not tried again.
  const auto [it, added] = advances_.try_emplace(key, 0.f);
  if (added) {
    int advance = 0;
    if (TTF_GlyphMetrics32(Face(style, size), point, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
      it->second = static_cast<float>(advance);
    }
  }
  return it->second;
}

float TtfFonts::LineHeight(int fontSize) const {
  const int size = ClampedSize(fontSize);
  const auto [it, added] = lineHeights_.try_emplace(size, 0.f);
  if (added) {
    it->second = static_cast<float>(TTF_FontHeight(Face(ui::FontStyle::Normal, size)));
  }
  return it->second;
}

}  // namespace engine::render
