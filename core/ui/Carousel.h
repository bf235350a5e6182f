// SPDX-License-Identifier: MIT
// A paged carousel on its object: the pages added to it, one shown at a time (the others inactive, so a
// page's own work waits until it shows). The first page added shows. With paging on and more than one page
// it moves to the next page every kTheme.bannerPageSeconds of game time, after the last back to the first;
// with paging off, or one page, it stays. Pages stay children of whatever the caller put them under.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace ludo::ui {

class Carousel final : public engine::Component {
 public:
  void AddPage(engine::Object& page);
  // Destroys every page added (out of sight at once, gone at the frame's end).
  void RemovePages();
  void SetPaging(bool on);
  void Next();

  std::size_t PageCount() const { return pages_.size(); }
  // The index of the page shown; 0 without pages.
  std::size_t Current() const { return current_; }

 private:
  static constexpr std::string_view kNextPage = "NextPage";

  void Show(std::size_t index);
  void Schedule();

  std::vector<engine::Ref<engine::Object>> pages_;
  std::size_t current_ = 0;
  bool paging_ = false;
};

}  // namespace ludo::ui
