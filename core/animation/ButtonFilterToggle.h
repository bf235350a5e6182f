// SPDX-License-Identifier: MIT
// A button that is on or off, shown by one of two sprites on the object's image. While the object is
// active a click plays BUTTON_CLICK, flips the state (and the sprite) and runs the kept action. Needs a
// Button and an Image on its object.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Sprite.h"

namespace ludo {

class ButtonFilterToggle final : public engine::Component {
 public:
  engine::ui::SpriteRef ImgOn;
  engine::ui::SpriteRef ImgOff;
  // Read and written through isOn; applied to the sprite when the component wakes.
  bool _IsOn = false;
  std::function<void()> _OnClick;

  bool isOn() const { return _IsOn; }
  // The setter of isOn: keeps the state and shows ImgOn or ImgOff.
  void SetIsOn(bool value);
  // Activates or deactivates the object.
  void SetActive(bool active);
  // The button's interactable state.
  void SetIsInteractable(bool interactable);
  // Enables or disables the button component.
  void SetIsEnable(bool enable);
  // Shows the sprite of the current state again and keeps the action for the next clicks.
  void OnClick(std::function<void()> action);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clicked();

  engine::Subscription click_;
};

}  // namespace ludo
