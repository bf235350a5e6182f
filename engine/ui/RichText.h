// SPDX-License-Identifier: MIT
// Rich-text tags of Text: <b>...</b>, <i>...</i>, <color=VALUE>...</color> (VALUE as Color::FromHtml, in
// optional double quotes), <size=N>...</size> (N from 1 to 300). Tags nest and are lower case. A tag
// counts only with its closing tag in the right nesting; anything else that looks like a tag (unknown
// names, bad values, a tag never closed, a closing tag that closes nothing or the wrong one) stays in the
// text as written. Text from players reaches here, so nothing in it can fail or grow without bound.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine::ui {

// A stretch of text in one style; empty color or size mean the Text's own.
struct TextRun {
  std::string text;
  std::optional<Color> color;
  std::optional<int> size;
  bool bold = false;
  bool italic = false;

  bool SameStyle(const TextRun& other) const {
    return color == other.color && size == other.size && bold == other.bold && italic == other.italic;
  }
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Neighbouring runs of the same style are merged; empty text gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text);
std::string PlainTextOf(const std::vector<TextRun>& runs);

}  // namespace engine::ui
