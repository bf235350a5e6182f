// SPDX-License-Identifier: MIT
#include "core/ui/RecyclingListView.h"

#include "core/ui/ListView.h"
#include "engine/ui/ScrollRect.h"

namespace ludo::ui::detail {

using engine::ui::RectTransform;

// Takes the pooled list's scroll view without its column and positions cells by hand, so the
// content's height and each cell's place come from the caller's offsets.
RectTransform& AddRecyclingScrollView(Layout& into, std::string name, engine::Vector2 size,
                                      std::function<void()> onScrolled, engine::Subscription& subscription) {
  // The pooled list's view, its content freed of the column: cells stand where their rows are.
  RectTransform& content = AddScrollView(into, std::move(name), size, ContentLayout::Free);
  if (auto* scroll = content.ParentRect()->Owner().GetComponent<engine::ui::ScrollRect>()) {
    // Written while the list is still initialising content_, so its scrolled_ member has to stay
    // declared before that one.
    subscription = scroll->onValueChanged.Subscribe(
        [onScrolled = std::move(onScrolled)](engine::Vector2) { onScrolled(); });
  }
  return content;
}

Row AddRecyclingCell(RectTransform& content, std::size_t index) {
  RectTransform& rect = engine::ui::CreateUiObject("Cell" + std::to_string(index), content);
  return Row::On(rect, kTheme.spacing, {}, engine::ui::TextAnchor::MiddleLeft);
}

void PlaceCell(RectTransform& cell, float top, float height) {
  cell.anchorMin = {0, 1};
  cell.anchorMax = {1, 1};
  cell.pivot = {0.5f, 1};
  cell.sizeDelta = {0, height};
  // Y grows upwards from the top edge: with rows 130 tall, the third has top 260 and sits at -260.
  cell.anchoredPosition = {0, -top};
}

}  // namespace ludo::ui::detail
