// SPDX-License-Identifier: MIT
#include "core/ui/Carousel.h"

#include "core/ui/Theme.h"

namespace ludo::ui {

// Keeps a list of pages with one active and turns them over on a repeating timer. Changes to the
// pages or to paging go through Schedule, which restarts or stops that timer; the timer calls
// Next, and Next calls Show. Pages are held by Ref, so one destroyed elsewhere is skipped but
// keeps its index.
void Carousel::AddPage(engine::Object& page) {
  pages_.emplace_back(&page);
  page.SetActive(pages_.size() == 1);
  if (pages_.size() == 1) {
    current_ = 0;
  }
  Schedule();
}

void Carousel::RemovePages() {
  for (const engine::Ref<engine::Object>& page : pages_) {
    if (engine::Object* alive = page.Get()) {
      alive->SetActive(false);
      alive->Destroy();
    }
  }
  pages_.clear();
  current_ = 0;
  Schedule();
}

void Carousel::SetPaging(bool on) {
  paging_ = on;
  Schedule();
}

void Carousel::Next() {
  if (!pages_.empty()) {
    // With three pages, 2 leads to (2 + 1) % 3 = 0. The check for empty also keeps the modulo from
    // dividing by zero.
    Show((current_ + 1) % pages_.size());
  }
}

void Carousel::Show(std::size_t index) {
  current_ = index;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (engine::Object* page = pages_[i].Get()) {
      page->SetActive(i == index);
    }
  }
}

// Each change of pages or paging starts the wait for the next page over.
void Carousel::Schedule() {
  // Cancelled first so that two timers never run together.
  CancelInvoke(kNextPage);
  if (paging_ && pages_.size() > 1) {
    InvokeRepeating(kNextPage, kTheme.bannerPageSeconds, kTheme.bannerPageSeconds, [this] { Next(); });
  }
}

}  // namespace ludo::ui
