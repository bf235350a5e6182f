// SPDX-License-Identifier: MIT
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// Holds the on/off state and settles it with the group. SetIsOn asks a live group before going off
// and has it turn the others off after going on; the group does so through Change, which does not
// call back into the group. The state and the mark are set before listeners are told, so they see
// the new value.
void Toggle::SetIsOn(bool on, Notify notify) {
  if (on == isOn_) {
    return;
  }
  // Refused only when this is the sole toggle on; with two on, either may still go off.
  if (!on && InLiveGroup() && !group_.Get()->allowSwitchOff) {
    const std::vector<Toggle*> others = group_.Get()->ActiveToggles();
    if (others.size() == 1 && others.front() == this) {
      return;
    }
  }
  isOn_ = on;
  ShowMark();
  if (on && InLiveGroup()) {
    group_.Get()->TurnOthersOff(*this, notify);
  }
  if (notify == Notify::Yes) {
    onValueChanged.Raise(isOn_);
  }
}

void Toggle::SetMark(Graphic* mark) {
  mark_ = Ref<Graphic>(mark);
  ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_.Get()) {
    return;
  }
  // Membership lasts only while enabled; at other times OnEnable and OnDisable do the joining and
  // leaving.
  if (ToggleGroup* old = group_.Get(); old != nullptr && IsActiveAndEnabled()) {
    old->Leave(*this);
  }
  group_ = Ref<ToggleGroup>(group);
  if (group != nullptr && IsActiveAndEnabled()) {
    group->Join(*this);
    if (isOn_ && InLiveGroup()) {
      group->TurnOthersOff(*this, Notify::Yes);
    }
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) {
    SetIsOn(!isOn_);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) {
    group->Join(*this);
  }
  ShowMark();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* group = group_.Get()) {
    group->Leave(*this);
  }
}

// In a disabled group a toggle acts as if it had none.
bool Toggle::InLiveGroup() const {
  const ToggleGroup* group = group_.Get();
  return group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled();
}

void Toggle::Change(bool on, Notify notify) {
  if (on == isOn_) {
    return;
  }
  isOn_ = on;
  ShowMark();
  if (notify == Notify::Yes) {
    onValueChanged.Raise(isOn_);
  }
}

void Toggle::ShowMark() {
  if (Graphic* mark = mark_.Get()) {
    // Only the alpha is replaced, so the mark keeps its colour.
    Color tint = mark->Tint();
    tint.a = isOn_ ? 1 : 0;
    mark->SetTint(tint);
  }
}

}  // namespace engine::ui
