// SPDX-License-Identifier: MIT
// How wide characters are and how tall lines are, for text layout, content fitters and best fit. The
// headless default gives every character 0.55 x the font size and a line 1.2 x the font size; the window
// installs the metrics of the font it draws with, so layout and drawing agree.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // The advance of one character (a UTF-8 sequence), in canvas units.
  virtual float Advance(std::string_view character, int fontSize, FontStyle style) const = 0;
  virtual float LineHeight(int fontSize) const = 0;
};

class MonospaceMetrics final : public FontMetrics {
 public:
  float Advance(std::string_view character, int fontSize, FontStyle style) const override;
  float LineHeight(int fontSize) const override;
};

// Process-wide, main thread only.
const FontMetrics& CurrentFontMetrics();
// Changes on every SetFontMetrics, so cached layouts know to redo themselves.
std::uint64_t FontMetricsGeneration();
// Installs `metrics` (the default for nullptr) and returns the previous one (nullptr for the default).
std::shared_ptr<const FontMetrics> SetFontMetrics(std::shared_ptr<const FontMetrics> metrics);

}  // namespace engine::ui
