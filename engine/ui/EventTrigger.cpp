// SPDX-License-Identifier: MIT
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine::ui {

// Keeps callbacks paired with their event type in one list, which Handles and Fire search by type.
void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  entries_.emplace_back(type, std::move(callback));
}

bool EventTrigger::Handles(EventTriggerType type) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [type](const auto& entry) { return entry.first == type; });
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& event) {
  // Gathers copies first: a listener may add to or clear entries_, which would invalidate a loop
  // running over it.
  std::vector<Callback> listeners;
  for (const auto& [entryType, callback] : entries_) {
    if (entryType == type) {
      listeners.push_back(callback);
    }
  }
  for (const Callback& listener : listeners) {
    listener(event);
  }
}

}  // namespace engine::ui
