// SPDX-License-Identifier: MIT
// Jumps of a scroll view to either end of its content.
#pragma once

#include "engine/ui/ScrollRect.h"

namespace ludo {

class ScrollRectExtensions {
 public:
  ScrollRectExtensions() = delete;

  // Normalised position (0, 1): the top-left of the content.
  static void ScrollToTop(engine::ui::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 1}); }
  // Normalised position (0, 0): the bottom-left.
  static void ScrollToBottom(engine::ui::ScrollRect& scrollRect) { scrollRect.SetNormalizedPosition({0, 0}); }
};

}  // namespace ludo
