// SPDX-License-Identifier: MIT
// A text drawn in the rectangle, aligned by `alignment`. With supportRichText the tags of RichText.h style
// it; PlainText() is what a reader sees, tags removed. Lines wrap at the rectangle's width unless
// horizontalOverflow is Overflow; lines below the rectangle are cut when drawn unless verticalOverflow is
// Overflow. With resizeTextForBestFit the size is the largest from resizeTextMinSize to resizeTextMaxSize
// at which the text fits (the smallest when none does).
//
// For layout it asks for its unwrapped width and its height wrapped at the current width, at fontSize;
// measured with CurrentFontMetrics(). Results are cached until a field, the width or the metrics change.
//
// Text from outside may be of any length: beyond kMaxShownCharacters characters (tags not counted) the rest
// is cut before layout and an ellipsis ("\u2026") ends the text.
//
// Defaults: size 14, black, upper left, rich text on, wrap, truncate, no best fit (10 to 40).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text final : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  // More than a whole 1080 x 1920 screen holds at the smallest size the screens use (24 units: about 6,000).
  static constexpr std::size_t kMaxShownCharacters = 10'000;

  Text() { color = Color::Black(); }

  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  float lineSpacing = 1;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // Chosen by the drawing layer; empty for its default font.
  std::string font;

  const std::vector<TextRun>& Runs() const;
  std::string PlainText() const { return PlainTextOf(Runs()); }
  // The lines as drawn in the current rectangle (layout.fontSize is the best-fit size when that is on).
  const TextLayout& Layout() const;

  float MinSize(Axis) const override { return 0; }
  float PreferredSize(Axis axis) const override;
  float FlexibleSize(Axis) const override { return -1; }

 private:
  struct LayoutKey {
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 0;
    std::optional<float> wrapWidth;
    std::uint64_t metrics = 0;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
  };
  struct CachedLayout {
    std::optional<LayoutKey> key;
    TextLayout layout;
  };

  LayoutKey KeyFor(int size, std::optional<float> wrapWidth) const;
  const TextLayout& LayOut(CachedLayout& cache, const LayoutKey& key) const;
  int BestFitSize(Vector2 size) const;

  mutable std::string parsedText_;
  mutable bool parsedRich_ = false;
  mutable bool parsed_ = false;
  mutable std::vector<TextRun> runs_;
  // Runs change under cached layouts only through a new parse, which clears them.
  mutable CachedLayout unwrapped_;
  mutable CachedLayout shown_;
  mutable CachedLayout probe_;
  struct BestFitKey {
    Vector2 size;
    int minSize = 0;
    int maxSize = 0;
    LayoutKey layout;
    friend bool operator==(const BestFitKey&, const BestFitKey&) = default;
  };
  mutable std::optional<BestFitKey> bestFitKey_;
  mutable int bestFitSize_ = 0;
};

}  // namespace engine::ui
