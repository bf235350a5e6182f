// SPDX-License-Identifier: MIT
// Pointer callbacks added from outside, for objects whose components do not handle the pointer
// themselves. An object with an enabled EventTrigger handles exactly the event types it has listeners for
// (EventSystem.h), so a trigger for pointer-down on a button's label does not take the button's clicks.
//
// Listeners run later, from the event system: reach screen objects through Ref or BindWeak, never [&].
// Listeners added or removed while the trigger fires take effect from the next event.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

class EventTrigger final : public Component {
 public:
  using Callback = std::function<void(const PointerEventData&)>;

  void AddListener(EventTriggerType type, Callback callback);
  void RemoveAllListeners() { entries_.clear(); }
  bool Handles(EventTriggerType type) const;
  // Calls the listeners of `type` in the order they were added.
  void Fire(EventTriggerType type, const PointerEventData& event);

 private:
  std::vector<std::pair<EventTriggerType, Callback>> entries_;
};

}  // namespace engine::ui
