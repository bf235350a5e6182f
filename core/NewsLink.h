// SPDX-License-Identifier: MIT
// The headline ticker lives in lobby/ (lobby/News.h), which the account's screens cannot include: the
// lobby fills the slot at start-up (RegisterHeadlines), the shop's and the withdrawal's builders call it
// with their place. An empty slot builds nothing.
#pragma once

#include <functional>

#include "core/ui/Layout.h"
#include "engine/json/Enum.h"

namespace ludo {

// The place a ticker serves; it picks the headlines by the H_TYPE member of the same name.
ENGINE_ENUM(DIALOG, int, LOBBY = 0, SHOP = 1, WITHDRAW = 2)

class NewsLink {
 public:
  NewsLink() = delete;

  // Adds a ticker of that place as the next child of `into`.
  inline static std::function<void(ui::Layout& into, DIALOG type)> BuildNews;
};

}  // namespace ludo
