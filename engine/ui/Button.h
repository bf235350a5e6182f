// SPDX-License-Identifier: MIT
// A Selectable that raises onClick when it is clicked (EventSystem.h) while active, enabled and
// interactable. The click stops here: parents of a button do not get it.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine::ui
