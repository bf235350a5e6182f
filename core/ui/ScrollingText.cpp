// SPDX-License-Identifier: MIT
#include "core/ui/ScrollingText.h"

#include <utility>

#include "core/ui/ListView.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayoutElement.h"

namespace ludo::ui {

// Puts a single text in the column of a list's scroll view, so the content's height follows the
// text. The handle returned is the text's, for changing its words later.
engine::Ref<engine::ui::Text> AddScrollingText(Layout& into, std::string name, std::string textName,
                                               engine::Vector2 size, const TextStyle& style) {
  engine::ui::RectTransform& content = detail::AddScrollView(into, std::move(name), size);
  engine::ui::RectTransform& rect = engine::ui::CreateUiObject(std::move(textName), content);
  auto& element = rect.Owner().AddComponent<engine::ui::LayoutElement>();
  element.flexibleWidth = 1;
  // Only a floor: a text in the body style keeps 70 even when short, and wrapped lines may take
  // more.
  element.minHeight = style.lineHeight;
  return engine::Ref<engine::ui::Text>(&ludo::AddText(rect, style));
}

}  // namespace ludo::ui
