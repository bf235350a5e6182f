// SPDX-License-Identifier: MIT
#include "engine/ui/FontMetrics.h"

#include <utility>

namespace engine::ui {
namespace {

// Holds the process-wide font metrics, with a fixed-ratio fallback while none are installed, and a
// counter that each installation moves on.
std::shared_ptr<const FontMetrics> installed;
std::uint64_t generation = 0;

}  // namespace

float MonospaceMetrics::Advance(std::string_view, int fontSize, FontStyle) const {
  return 0.55f * static_cast<float>(fontSize);
}

float MonospaceMetrics::LineHeight(int fontSize) const {
  return 1.2f * static_cast<float>(fontSize);
}

const FontMetrics& CurrentFontMetrics() {
  static const MonospaceMetrics fallback;
  return installed != nullptr ? *installed : fallback;
}

std::uint64_t FontMetricsGeneration() {
  return generation;
}

// The caller receives ownership of the previous metrics, so a reference from an earlier
// CurrentFontMetrics call may end with that pointer.
std::shared_ptr<const FontMetrics> SetFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
  ++generation;
  return std::exchange(installed, std::move(metrics));
}

}  // namespace engine::ui
