// SPDX-License-Identifier: MIT
#include "core/animation/ButtonPopController.h"

#include "engine/base/Verify.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

// Turns pointer down and up into short scale tweens through one helper, which requires a
// RectTransform on the object.
constexpr float kPressedScale = 0.95f;
constexpr double kSeconds = 0.05;

void ScaleTo(engine::Object& object, float scale) {
  auto* transform = object.GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(transform != nullptr);
  engine::TweenScale(*transform, scale, kSeconds);
}

}  // namespace

void ButtonPopController::OnPointerDown(const engine::ui::PointerEventData&) {
  ScaleTo(Owner(), kPressedScale);
}

void ButtonPopController::OnPointerUp(const engine::ui::PointerEventData&) {
  // The target is a fixed 1, not the scale before the press, so an object laid out at another
  // scale ends at 1.
  ScaleTo(Owner(), 1);
}

}  // namespace ludo
