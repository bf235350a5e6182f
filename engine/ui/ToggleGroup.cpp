// SPDX-License-Identifier: MIT
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine::ui {

// Holds the toggles that joined, in joining order, and turns them off through Toggle::Change,
// which skips the allowSwitchOff check. Loops run over the fresh list from Members(), so a
// listener that makes a toggle join or leave does not disturb them.
bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* toggle : Members()) {
    if (toggle->IsOn()) {
      on.push_back(toggle);
    }
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(Notify notify) {
  for (Toggle* toggle : Members()) {
    toggle->Change(false, notify);
  }
}

void ToggleGroup::Start() {
  const std::vector<Toggle*> members = Members();
  const std::vector<Toggle*> on = ActiveToggles();
  if (on.empty() && !allowSwitchOff && !members.empty()) {
    members.front()->SetIsOn(true);
  } else if (on.size() > 1) {
    // The earliest to join stays on: with A, B and C joined and B and C on, C goes off.
    TurnOthersOff(*on.front(), Notify::Yes);
  }
}

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> members;
  for (const Ref<Toggle>& ref : toggles_) {
    if (Toggle* toggle = ref.Get()) {
      members.push_back(toggle);
    }
  }
  return members;
}

void ToggleGroup::Join(Toggle& toggle) {
  const Ref<Toggle> ref(&toggle);
  // SetGroup and OnEnable can both add a toggle. Listed twice, it would make ActiveToggles()
  // return two entries, and the last one on could then be switched off.
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) {
    toggles_.push_back(ref);
  }
}

void ToggleGroup::Leave(Toggle& toggle) {
  std::erase(toggles_, Ref<Toggle>(&toggle));
}

void ToggleGroup::TurnOthersOff(const Toggle& on, Notify notify) {
  for (Toggle* toggle : Members()) {
    if (toggle != &on) {
      toggle->Change(false, notify);
    }
  }
}

}  // namespace engine::ui
