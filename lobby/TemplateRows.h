// SPDX-License-Identifier: MIT
// A scrolling list whose rows are made anew for each reply, from a hidden template row: Rebuild destroys
// every row it made before, then makes one per model, in order, and fills it. The template (`templateName`,
// first under the content) is built once by the same builder and never shown.
//
//   name           the kit's scroll view (core/ui/ListView.h)
//     Content
//       ItemMyGame inactive: the template
//       Row0 ...   one per model of the last Rebuild
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/ListView.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

template <class Model, class Item>
class TemplateRows {
 public:
  using Builder = std::function<Item(ui::Row& row)>;
  using Filler = std::function<void(Item& item, const Model& model)>;

  TemplateRows(ui::Layout& into, std::string name, const std::string& templateName, engine::Vector2 size,
               float rowHeight, Builder build, Filler fill)
      : content_(&ui::detail::AddScrollView(into, std::move(name), size)),
        rowHeight_(rowHeight),
        build_(std::move(build)),
        fill_(std::move(fill)) {
    ui::Row row = ui::detail::AddListRow(*content_.Get(), 0, rowHeight_);
    row.Rect().Owner().SetName(templateName);
    template_ = build_(row);
    row.Rect().Owner().SetActive(false);
  }

  void Rebuild(const std::vector<Model>& models) {
    for (Made& made : itemList_) {
      if (engine::ui::RectTransform* rect = made.rect.Get()) {
        // Out of sight at once; gone at the frame's end.
        rect->Owner().SetActive(false);
        rect->Owner().Destroy();
      }
    }
    itemList_.clear();
    engine::ui::RectTransform* content = content_.Get();
    if (content == nullptr) {
      return;
    }
    for (const Model& model : models) {
      ui::Row row = ui::detail::AddListRow(*content, itemList_.size(), rowHeight_);
      Item item = build_(row);
      fill_(item, model);
      itemList_.push_back({engine::Ref<engine::ui::RectTransform>(&row.Rect()), std::move(item)});
    }
  }

  std::size_t Count() const { return itemList_.size(); }
  Item& At(std::size_t index) { return itemList_.at(index).item; }

 private:
  struct Made {
    engine::Ref<engine::ui::RectTransform> rect;
    Item item;
  };
  engine::Ref<engine::ui::RectTransform> content_;
  float rowHeight_;
  Builder build_;
  Filler fill_;
  Item template_;
  std::vector<Made> itemList_;
};

}  // namespace ludo
