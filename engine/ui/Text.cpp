// SPDX-License-Identifier: MIT
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Text is parsed into runs once and laid out on demand, with results cached until something they
// depend on changes. Runs tracks the text and the rich-text flag, while LayoutKey covers size,
// style, spacing, wrap width and font metrics. Separate caches serve the shown layout, the
// unwrapped width and the best-fit probes, so one use does not evict another's result.
constexpr std::string_view kEllipsis = "\u2026";

// Keeps the first kMaxShownCharacters characters, the ellipsis in place of the rest.
void CutToShownLength(std::vector<TextRun>& runs) {
  // The allowance carries over from run to run: with a limit of 5, "abc" and "defg" become "abc"
  // and "de" plus the ellipsis.
  std::size_t left = Text::kMaxShownCharacters;
  for (auto run = runs.begin(); run != runs.end(); ++run) {
    std::size_t at = 0;
    for (; at < run->text.size() && left > 0; --left) {
      at += Utf8CharLength(run->text, at);
    }
    // True only when the allowance ran out with text left, so a text of exactly the limit gets no
    // ellipsis.
    if (at < run->text.size()) {
      run->text.resize(at);
      run->text += kEllipsis;
      runs.erase(run + 1, runs.end());
      return;
    }
  }
}

}  // namespace

const std::vector<TextRun>& Text::Runs() const {
  if (!parsed_ || parsedRich_ != supportRichText || parsedText_ != text) {
    parsed_ = true;
    parsedRich_ = supportRichText;
    parsedText_ = text;
    runs_ = supportRichText ? ParseRichText(text) : std::vector<TextRun>{};
    if (!supportRichText && !text.empty()) {
      TextRun run;
      run.text = text;
      runs_.push_back(std::move(run));
    }
    CutToShownLength(runs_);
    // The layout keys do not contain the text, so the caches must be cleared by hand here.
    unwrapped_.key.reset();
    shown_.key.reset();
    probe_.key.reset();
    bestFitKey_.reset();
  }
  return runs_;
}

Text::LayoutKey Text::KeyFor(int size, std::optional<float> wrapWidth) const {
  return {size, fontStyle, lineSpacing, wrapWidth, FontMetricsGeneration()};
}

const TextLayout& Text::LayOut(CachedLayout& cache, const LayoutKey& key) const {
  // Must come before the key comparison, because it may clear this cache's key.
  const std::vector<TextRun>& runs = Runs();
  if (cache.key != key) {
    cache.key = key;
    cache.layout =
        LayOutText(runs, {key.fontSize, key.style, key.lineSpacing, key.wrapWidth}, CurrentFontMetrics());
  }
  return cache.layout;
}

int Text::BestFitSize(Vector2 size) const {
  Runs();  // a changed text clears the cached fit
  // Fitting only gets easier as the size goes down, so the largest size that fits is found by halving.
  const std::optional<float> wrap =
      horizontalOverflow == HorizontalWrapMode::Wrap ? std::optional<float>(size.x) : std::nullopt;
  // Size 0 is a placeholder; the fitted size is the result, not part of the key.
  const BestFitKey key{size, resizeTextMinSize, resizeTextMaxSize, KeyFor(0, wrap)};
  if (bestFitKey_ == key) {
    return bestFitSize_;
  }
  bestFitKey_ = key;
  const auto fits = [&](int candidate) {
    const TextLayout& probe = LayOut(probe_, KeyFor(candidate, wrap));
    return probe.height <= size.y && (wrap || probe.width <= size.x);
  };
  int low = std::max(resizeTextMinSize, 1);
  int high = std::max(resizeTextMaxSize, low);
  if (fits(low)) {
    while (low < high) {
      // Rounds up so the range always shrinks: with 10 and 11 left it tries 11, where rounding
      // down would try 10 forever.
      const int middle = low + (high - low + 1) / 2;
      if (fits(middle)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
  }
  // If even the smallest size does not fit, it is still the one used.
  bestFitSize_ = low;
  return low;
}

const TextLayout& Text::Layout() const {
  const Vector2 size = Transform().Rect().Size();
  const int shownSize = resizeTextForBestFit ? BestFitSize(size) : fontSize;
  const std::optional<float> wrap =
      horizontalOverflow == HorizontalWrapMode::Wrap ? std::optional<float>(size.x) : std::nullopt;
  return LayOut(shown_, KeyFor(shownSize, wrap));
}

float Text::PreferredSize(Axis axis) const {
  if (axis == Axis::Horizontal) {
    return LayOut(unwrapped_, KeyFor(fontSize, std::nullopt)).width;
  }
  // The height is for the width the rectangle has now, so the width must be settled before this is
  // asked.
  const std::optional<float> wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                                        ? std::optional<float>(Transform().Rect().width)
                                        : std::nullopt;
  return LayOut(shown_, KeyFor(fontSize, wrap)).height;
}

}  // namespace engine::ui
