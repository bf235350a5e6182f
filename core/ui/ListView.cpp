// SPDX-License-Identifier: MIT
#include "core/ui/ListView.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace ludo::ui::detail {

using engine::ui::RectTransform;

// Builds the clipped, vertical-only scroll view shared by the pooled list, the recycling list and
// the scrolling text, and the rows of the pooled one. The content is returned rather than the
// view, so what callers add under it moves with the scrolling.
RectTransform& AddScrollView(Layout& into, std::string name, engine::Vector2 size, ContentLayout layout) {
  RectTransform& view = into.AddBox(std::move(name), size);
  view.Owner().AddComponent<engine::ui::Image>().color = engine::Color::Clear();
  view.Owner().AddComponent<engine::ui::RectMask2D>();
  auto& scroll = view.Owner().AddComponent<engine::ui::ScrollRect>();
  scroll.horizontal = false;

  // Across the view's width, from its top edge down as far as the rows go.
  RectTransform& content = engine::ui::CreateUiObject("Content", view);
  content.anchorMin = {0, 1};
  content.anchorMax = {1, 1};
  content.pivot = {0.5f, 1};
  content.sizeDelta = {};
  // Free content gets no column to fit its height, so it stays zero tall until the caller sizes
  // it, as ReloadData does from its row offsets.
  if (layout == ContentLayout::Column) {
    Column::On(content, 0).FitHeight();
  }
  scroll.SetContent(&content);
  return content;
}

Row AddListRow(RectTransform& content, std::size_t index, float height) {
  RectTransform& rect = engine::ui::CreateUiObject("Row" + std::to_string(index), content);
  auto& element = rect.Owner().AddComponent<engine::ui::LayoutElement>();
  // With minimum and preferred equal, the column has no smaller height to squeeze the row to.
  element.minHeight = element.preferredHeight = height;
  element.flexibleWidth = 1;
  return Row::On(rect, kTheme.spacing, {}, engine::ui::TextAnchor::MiddleLeft);
}

}  // namespace ludo::ui::detail
