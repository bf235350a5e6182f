// SPDX-License-Identifier: MIT
// A scrolling list that makes cells only for the rows in view and hands the cells that scroll out to the
// rows that scroll in, so a list of a thousand rows costs a screenful of cells. A delegate, the screen's
// component, answers its questions:
//
//   GetNumberOfCells()                       how many rows the list has
//   GetCellViewSize(dataIndex)               a row's height
//   GetCellView(list, dataIndex, cellIndex)  the cell for a row coming into view (cellIndex: its place
//                                            among the rows in view): list.RecycledOrNewCell(build), the
//                                            row template's builder making a cell when none is free
//   CellViewVisibilityChanged(cell)          a cell came into view (cell.visible, fill it for
//                                            cell.dataIndex) or went out of it
//
//   name           Image (the list's ground), ScrollRect (vertical), RectMask2D: its own viewport
//     Content      at the top, as tall as every row together
//       Cell0 ...  placed at its row's offset; what the builder put under it, laid out as a row
//
// ReloadData asks the questions again (after the delegate's rows changed): every cell leaves the view and
// the rows now in view get cells. Scrolling fills the rows that come into view. The list holds handles
// only: keep it in the screen's component; a list whose view is gone shows nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/Layout.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace ludo::ui {

namespace detail {
// The content of a recycling list `name` in `into`; `onScrolled` runs whenever the content moves.
engine::ui::RectTransform& AddRecyclingScrollView(Layout& into, std::string name, engine::Vector2 size,
                                                  std::function<void()> onScrolled,
                                                  engine::Subscription& subscription);
// A new cell "Cell<index>" under the content, laid out as a row.
Row AddRecyclingCell(engine::ui::RectTransform& content, std::size_t index);
// Puts `cell` at `top` below the content's top edge, `height` tall, across the content's width.
void PlaceCell(engine::ui::RectTransform& cell, float top, float height);
}  // namespace detail

template <class Widgets>
class RecyclingListView {
 public:
  struct Cell {
    engine::Ref<engine::ui::RectTransform> rect;
    Widgets widgets;
    std::size_t dataIndex = 0;
    bool visible = false;
  };

  struct Delegate {
    std::function<std::size_t()> GetNumberOfCells;
    std::function<float(std::size_t dataIndex)> GetCellViewSize;
    std::function<Cell&(RecyclingListView& list, std::size_t dataIndex, std::size_t cellIndex)> GetCellView;
    std::function<void(Cell& cell)> CellViewVisibilityChanged;
  };

  RecyclingListView(Layout& into, std::string name, engine::Vector2 size)
      : content_(&detail::AddRecyclingScrollView(
            into, std::move(name), size, [this] { Refresh(); }, scrolled_)),
        viewHeight_(size.y) {}
  RecyclingListView(const RecyclingListView&) = delete;
  RecyclingListView& operator=(const RecyclingListView&) = delete;

  void SetDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

  void ReloadData() {
    for (const std::unique_ptr<PooledCell>& cell : cells_) {
      if (cell->visible) {
        Hide(*cell);
      }
    }
    const std::size_t count = delegate_.GetNumberOfCells ? delegate_.GetNumberOfCells() : 0;
    offsets_.assign(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
      offsets_[i + 1] = offsets_[i] + (delegate_.GetCellViewSize ? delegate_.GetCellViewSize(i) : 0);
    }
    if (engine::ui::RectTransform* content = content_.Get()) {
      content->sizeDelta.y = offsets_.back();
    }
    Refresh();
  }

  // A cell no row shows, else a new one from `build` (the row template).
  Cell& RecycledOrNewCell(const std::function<Widgets(Row& row)>& build) {
    for (const std::unique_ptr<PooledCell>& cell : cells_) {
      if (!cell->visible && !cell->taken) {
        cell->taken = true;
        return *cell;
      }
    }
    Row row = detail::AddRecyclingCell(*content_.Get(), cells_.size());
    auto cell = std::make_unique<PooledCell>(
        PooledCell{Cell{engine::Ref<engine::ui::RectTransform>(&row.Rect()), build(row)}, true});
    cells_.push_back(std::move(cell));
    return *cells_.back();
  }

  // Cells made so far, in view or not.
  std::size_t PooledCells() const { return cells_.size(); }
  std::size_t VisibleCells() const {
    return static_cast<std::size_t>(
        std::count_if(cells_.begin(), cells_.end(), [](const auto& cell) { return cell->visible; }));
  }
  engine::ui::RectTransform* Content() const { return content_.Get(); }

 private:
  struct PooledCell : Cell {
    bool taken = false;  // handed out by RecycledOrNewCell, not yet shown
  };

  void Hide(PooledCell& cell) {
    cell.visible = false;
    SetActive(cell.rect, false);
    if (delegate_.CellViewVisibilityChanged) {
      delegate_.CellViewVisibilityChanged(cell);
    }
  }

  // Cells out of view go; rows come into view get theirs.
  void Refresh() {
    engine::ui::RectTransform* content = content_.Get();
    if (content == nullptr || offsets_.empty()) {
      return;
    }
    // The view's height as given: its rectangle has it only after the first layout.
    const float view = viewHeight_;
    const float top = std::clamp(content->anchoredPosition.y, 0.0f, std::max(0.0f, offsets_.back() - view));
    const auto first = static_cast<std::size_t>(std::upper_bound(offsets_.begin(), offsets_.end() - 1, top) -
                                                offsets_.begin());
    const std::size_t from = first == 0 ? 0 : first - 1;
    const auto to = static_cast<std::size_t>(
        std::lower_bound(offsets_.begin(), offsets_.end() - 1, top + view) - offsets_.begin());
    for (const std::unique_ptr<PooledCell>& cell : cells_) {
      if (cell->visible && (cell->dataIndex < from || cell->dataIndex >= to)) {
        Hide(*cell);
      }
    }
    for (std::size_t index = from; index < to && delegate_.GetCellView; ++index) {
      const bool shown = std::any_of(cells_.begin(), cells_.end(), [index](const auto& cell) {
        return cell->visible && cell->dataIndex == index;
      });
      if (shown) {
        continue;
      }
      auto& cell = static_cast<PooledCell&>(delegate_.GetCellView(*this, index, index - from));
      cell.taken = false;
      cell.visible = true;
      cell.dataIndex = index;
      if (engine::ui::RectTransform* rect = cell.rect.Get()) {
        detail::PlaceCell(*rect, offsets_[index], offsets_[index + 1] - offsets_[index]);
        rect->Owner().SetActive(true);
      }
      if (delegate_.CellViewVisibilityChanged) {
        delegate_.CellViewVisibilityChanged(cell);
      }
    }
  }

  template <class T>
  static void SetActive(const engine::Ref<T>& ref, bool active) {
    if (T* alive = ref.Get()) {
      alive->Owner().SetActive(active);
    }
  }

  engine::Subscription scrolled_;
  engine::Ref<engine::ui::RectTransform> content_;
  float viewHeight_;
  Delegate delegate_;
  std::vector<float> offsets_;  // each row's top, then the total height
  std::vector<std::unique_ptr<PooledCell>> cells_;
};

}  // namespace ludo::ui
