// SPDX-License-Identifier: MIT
// A scrolling list of models: a scroll view whose rows are built once by the row builder, which hands back
// the row's widgets (RowWidgets, its handles), and filled by the row binder each time the list is bound. Rows
// are pooled: Bind reuses the rows it made before, makes only those it lacks and hides those it does not
// need, so binding again never leaks rows.
//
//   name           Image (the list's ground), ScrollRect (vertical), RectMask2D: its own viewport
//     Content      Column at the top, as tall as its rows
//       Row0 ...   LayoutElement of rowHeight; what the builder put under it
//
//   using Amount = engine::Ref<engine::ui::Text>;
//   ui::ListView<Stake, Amount> stakes(body, "Stakes", size, rowHeight,
//       [](ui::Row& row) { return row.AddText("TxtAmount", ui::kTheme.body); },
//       [](Amount& amount, const Stake& stake, std::size_t) { SetText(amount, stake.Amount); });
//   stakes.Bind(models);
//
// The list holds handles only: keep it in the screen's component; a list whose view is gone binds nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/Layout.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace ludo::ui {

namespace detail {
// How the content of a scroll view places its children: one under the other, or where each is put.
enum class ContentLayout { Column, Free };
// The scroll view `name` in `into` and its content; returns the content.
engine::ui::RectTransform& AddScrollView(Layout& into, std::string name, engine::Vector2 size,
                                         ContentLayout layout = ContentLayout::Column);
// A new row "Row<index>" of `height` at the end of the content, laid out as a row.
Row AddListRow(engine::ui::RectTransform& content, std::size_t index, float height);
}  // namespace detail

template <class Model, class RowWidgets>
class ListView {
 public:
  using RowBuilder = std::function<RowWidgets(Row& row)>;
  using RowBinder = std::function<void(RowWidgets& row, const Model& model, std::size_t index)>;

  ListView(Layout& into, std::string name, engine::Vector2 size, float rowHeight, RowBuilder build,
           RowBinder bind)
      : content_(&detail::AddScrollView(into, std::move(name), size)),
        rowHeight_(rowHeight),
        build_(std::move(build)),
        bind_(std::move(bind)) {}

  // Shows one row per model, in order, each bound to its model.
  void Bind(const std::vector<Model>& models) {
    engine::ui::RectTransform* content = content_.Get();
    if (content == nullptr) {
      return;
    }
    while (rows_.size() < models.size()) {
      Row row = detail::AddListRow(*content, rows_.size(), rowHeight_);
      RowWidgets widgets = build_(row);
      rows_.push_back({engine::Ref<engine::ui::RectTransform>(&row.Rect()), std::move(widgets)});
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      engine::ui::RectTransform* row = rows_[i].rect.Get();
      if (row == nullptr) {
        continue;
      }
      const bool shown = i < models.size();
      row->Owner().SetActive(shown);
      if (shown) {
        bind_(rows_[i].widgets, models[i], i);
      }
    }
  }

  // Rows made so far, shown or not.
  std::size_t PooledRows() const { return rows_.size(); }
  // The widgets of row `index` (below PooledRows()).
  RowWidgets& Widgets(std::size_t index) { return rows_[index].widgets; }
  engine::ui::RectTransform* Content() const { return content_.Get(); }

 private:
  engine::Ref<engine::ui::RectTransform> content_;
  float rowHeight_;
  RowBuilder build_;
  RowBinder bind_;
  struct PooledRow {
    engine::Ref<engine::ui::RectTransform> rect;
    RowWidgets widgets;
  };
  std::vector<PooledRow> rows_;
};

}  // namespace ludo::ui
