// SPDX-License-Identifier: MIT
#include "core/animation/ButtonFilterToggle.h"

#include <utility>

#include "core/AudioManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ludo {

// Keeps a button's on/off state and its sprite in step by sending each change made here through
// this setter. The click handler is subscribed only while the object is active. Without an image
// the state still changes, but nothing shows it.
void ButtonFilterToggle::SetIsOn(bool value) {
  _IsOn = value;
  if (auto* image = Owner().GetComponent<engine::ui::Image>()) {
    image->sprite = _IsOn ? ImgOn : ImgOff;
  }
}

void ButtonFilterToggle::SetActive(bool active) {
  Owner().SetActive(active);
}

void ButtonFilterToggle::SetIsInteractable(bool interactable) {
  if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
    button->SetInteractable(interactable);
  }
}

void ButtonFilterToggle::SetIsEnable(bool enable) {
  if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
    button->SetEnabled(enable);
  }
}

void ButtonFilterToggle::OnClick(std::function<void()> action) {
  SetIsOn(_IsOn);
  _OnClick = std::move(action);
}

void ButtonFilterToggle::Awake() {
  SetIsOn(_IsOn);
}

void ButtonFilterToggle::OnEnable() {
  if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
    // Kept in click_ so that OnDisable can end it; a subscription left over from an earlier
    // activation would make one click flip the state twice.
    click_ = button->onClick.Subscribe(engine::BindWeak(this, &ButtonFilterToggle::Clicked));
  }
}

void ButtonFilterToggle::OnDisable() {
  click_.Unsubscribe();
}

void ButtonFilterToggle::Clicked() {
  PlayButtonClick();
  // Flipped before the action runs, so the action reads the new state from isOn().
  SetIsOn(!_IsOn);
  if (_OnClick) {
    _OnClick();
  }
}

}  // namespace ludo
