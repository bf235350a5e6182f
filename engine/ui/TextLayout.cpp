// SPDX-License-Identifier: MIT
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/base/Utf8.h"

namespace engine::ui {

// Breaks styled runs into lines in one forward pass. LayOutText cuts each run into UTF-8
// characters, measures each in its own size and style, and gathers them as Glyphs, which refer
// back to the runs instead of copying text. A newline, the wrap width or the end of the text
// closes a line; LineBuilder::Finish then turns its glyphs back into runs and appends it to the
// layout, so lines must be finished from top to bottom. StyleOf lets a run add bold or italic to
// the base style but not take either away.
FontStyle StyleOf(FontStyle base, const TextRun& run) {
  const bool bold = run.bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  const bool italic = run.italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return bold && italic ? FontStyle::BoldAndItalic
         : bold         ? FontStyle::Bold
         : italic       ? FontStyle::Italic
                        : FontStyle::Normal;
}

namespace {

// Room for rounding, so a text measured to exactly the width still fits on one line.
constexpr float kFitTolerance = 1e-3f;

// One character as a byte range in runs[run].text, so it has meaning only beside the runs it was
// measured from.
struct Glyph {
  std::size_t run = 0;
  std::size_t begin = 0;
  std::size_t length = 0;
  float advance = 0;
  float lineHeight = 0;
  bool space = false;
};

float WidthOf(const std::vector<Glyph>& glyphs) {
  float width = 0;
  for (const Glyph& glyph : glyphs) {
    width += glyph.advance;
  }
  return width;
}

class LineBuilder {
 public:
  // Keeps references to the runs and the layout, so both must outlive the builder.
  LineBuilder(const std::vector<TextRun>& runs, TextLayout& layout, float emptyLineHeight)
      : runs_(runs), layout_(layout), emptyLineHeight_(emptyLineHeight) {}

  void Finish(const std::vector<Glyph>& glyphs) {
    TextLine line;
    line.height = glyphs.empty() ? emptyLineHeight_ : 0;
    std::size_t counted = glyphs.size();
    // Trailing spaces are left out of the width only: they stay in the line's runs and still count
    // towards its height.
    while (counted > 0 && glyphs[counted - 1].space) {
      --counted;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const Glyph& glyph = glyphs[i];
      line.height = std::max(line.height, glyph.lineHeight);
      if (i < counted) {
        line.width += glyph.advance;
      }
      const TextRun& run = runs_[glyph.run];
      const std::string_view text = std::string_view(run.text).substr(glyph.begin, glyph.length);
      // Neighbours from one run are joined. The first glyph always opens a run, so back() has
      // something to return.
      if (i > 0 && glyphs[i - 1].run == glyph.run) {
        line.runs.back().text += text;
      } else {
        // The style alone: a copy of the whole run would keep the run's length of memory on every line.
        line.runs.push_back({std::string(text), run.color, run.size, run.bold, run.italic});
      }
    }
    layout_.width = std::max(layout_.width, line.width);
    layout_.height += line.height;
    layout_.lines.push_back(std::move(line));
  }

 private:
  const std::vector<TextRun>& runs_;
  TextLayout& layout_;
  float emptyLineHeight_;
};

}  // namespace

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                      const FontMetrics& metrics) {
  TextLayout layout;
  layout.fontSize = settings.fontSize;
  // Without this return the Finish after the loop would give empty text one empty line.
  if (std::all_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.text.empty(); })) {
    return layout;
  }
  LineBuilder builder(runs, layout, metrics.LineHeight(settings.fontSize) * settings.lineSpacing);
  std::vector<Glyph> line;
  // Where the line may break: the index of its last space, kNoSpace for none.
  constexpr std::size_t kNoSpace = static_cast<std::size_t>(-1);
  std::size_t lastSpace = kNoSpace;
  float lineWidth = 0;
  bool lineHasWord = false;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    const int size = run.size.value_or(settings.fontSize);
    const FontStyle style = StyleOf(settings.style, run);
    const float lineHeight = metrics.LineHeight(size) * settings.lineSpacing;
    for (std::size_t at = 0; at < run.text.size();) {
      const std::size_t length = Utf8CharLength(run.text, at);
      const std::string_view character = std::string_view(run.text).substr(at, length);
      const std::size_t begin = at;
      at += length;
      if (character == "\n") {
        builder.Finish(line);
        line.clear();
        lastSpace = kNoSpace;
        lineWidth = 0;
        lineHasWord = false;
        continue;
      }
      const Glyph glyph{r,          begin,           length, metrics.Advance(character, size, style),
                        lineHeight, character == " "};
      // A space never starts a new line, it hangs past the edge. lineHasWord keeps a character
      // wider than the whole width from leaving a line without a word above it.
      if (settings.wrapWidth && !glyph.space && lineHasWord &&
          lineWidth + glyph.advance > *settings.wrapWidth + kFitTolerance) {
        std::vector<Glyph> rest;
        // At width 5 with advances of 1, "ab cdef" overflows at "e": "ab" is finished, the space
        // dropped and "cd" carried down. "abcdefg" has no space, so "abcde" is finished and
        // nothing is carried.
        if (lastSpace != kNoSpace) {
          rest.assign(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
          line.resize(lastSpace);
        }
        builder.Finish(line);
        line = std::move(rest);
        // The carried glyphs came after the last space, so they hold none, and a single one of
        // them already makes a word.
        lastSpace = kNoSpace;
        lineWidth = WidthOf(line);
        lineHasWord = !line.empty();
      }
      line.push_back(glyph);
      lineWidth += glyph.advance;
      lineHasWord = lineHasWord || !glyph.space;
      if (glyph.space) {
        lastSpace = line.size() - 1;
      }
    }
  }
  // Also runs after a final newline: "a\n" gives two lines, the second empty.
  builder.Finish(line);
  return layout;
}

}  // namespace engine::ui
