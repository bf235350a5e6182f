// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"

namespace engine::ui {

// Passes a delivered click on as onClick, or drops it for good.
void Button::OnPointerClick(const PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) {
    onClick.Raise();
  }
}

}  // namespace engine::ui
