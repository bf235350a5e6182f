// SPDX-License-Identifier: MIT
// Lines of styled text as they are drawn: greedy word wrap at spaces within wrapWidth (a word longer than
// the line breaks between characters), "\n" always breaks. The space a line breaks at is dropped and
// trailing spaces do not count towards a line's width. A line is as tall as its largest character's line
// height × lineSpacing (an empty line: the base font size's). Empty text has no lines.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  float height = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // of the widest line
  float height = 0;  // of all lines
  int fontSize = 0;  // the base size runs without a size of their own are drawn in
};

struct TextLayoutSettings {
  int fontSize = 14;
  FontStyle style = FontStyle::Normal;
  float lineSpacing = 1;
  std::optional<float> wrapWidth;  // none: lines break only at "\n"
};

TextLayout LayOutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                      const FontMetrics& metrics);

}  // namespace engine::ui
