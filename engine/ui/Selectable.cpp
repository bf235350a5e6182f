// SPDX-License-Identifier: MIT
#include "engine/ui/Selectable.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

// Interaction state is turned into a tint in one place, ApplyTransition, which the setters,
// pointer events and updates call after changing what it reads. Turning the flag off also drops
// the press, so a widget enabled again under a held pointer does not look pressed.
void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) {
    pressed_ = false;
  }
  ApplyTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = Ref<Graphic>(graphic);
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && GroupsAllowInteraction(Owner());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // A press that lands while interaction is blocked is not remembered if it is allowed later.
  pressed_ = IsInteractable();
  ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTransition();
}

void Selectable::Awake() {
  // A graphic set before waking is kept.
  if (!targetGraphic_) {
    targetGraphic_ = Ref<Graphic>(Owner().GetComponent<Graphic>());
  }
}

void Selectable::OnDisable() {
  pressed_ = false;
  // A hidden widget comes back in its plain look.
  if (Graphic* graphic = targetGraphic_.Get(); graphic != nullptr && transition == Transition::ColorTint) {
    // Set directly, since ApplyTransition could choose disabledColor.
    graphic->SetTint(colors.normalColor);
  }
}

void Selectable::ApplyTransition() {
  Graphic* graphic = targetGraphic_.Get();
  if (graphic == nullptr || transition != Transition::ColorTint) {
    return;
  }
  graphic->SetTint(!IsInteractable() ? colors.disabledColor
                   : pressed_        ? colors.pressedColor
                                     : colors.normalColor);
}

}  // namespace engine::ui
