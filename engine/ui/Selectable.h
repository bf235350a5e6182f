// SPDX-License-Identifier: MIT
// Base of the widgets the player operates (Button, Toggle, InputField, Dropdown): an interactable flag and
// a colour tint of the target graphic that shows the state.
//
// IsInteractable(): the flag is set and every canvas group above allows interaction. A widget that is not
// interactable ignores the pointer; it still takes it, so what lies behind gets nothing either.
//
// Tint (transition ColorTint), written to the target graphic's Graphic::SetTint: disabledColor when not
// interactable, pressedColor while the pointer is down on it, normalColor otherwise. It follows at once
// on SetInteractable, SetTargetGraphic and the pointer, and on each Update for changes made by canvas
// groups. The target graphic defaults, when the widget wakes, to the graphic on its object.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Whether a widget's setter raises its change event (Toggle::SetIsOn, InputField::SetText).
enum class Notify { Yes, No };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  Selectable() = default;

  void Awake() override;
  void OnEnable() override { ApplyTransition(); }
  void OnDisable() override;
  void Update() override { ApplyTransition(); }

  void ApplyTransition();

 private:
  Ref<Graphic> targetGraphic_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
