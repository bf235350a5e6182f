// SPDX-License-Identifier: MIT
// A hand pointer, on its Image: hidden, or swinging back and forth towards the control the player is to
// tap (the dice, the Turbo numbers). The seat shows it on its own turn and hides it when the turn ends.
// Main thread only.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class HandIcon final : public engine::Component {
 public:
  static constexpr double kSwingSeconds = 0.3;

  // Where the pointer rests, on the screen.
  engine::Vector3 sourcePosition;
  // What it swings towards.
  engine::Ref<engine::ui::RectTransform> animPosition;
  // Swings along y (turned to 90°) instead of along x.
  bool IsVertical = false;

  // Rests the pointer on `handPosition` (it jumps there) and stores `animPosition`. A vertical pointer takes
  // the right-hand picture and the rotation of `handPosition`; a horizontal one the left-hand picture when
  // IsLeft, else the right-hand one. Angle and IsAlignLeft have no effect.
  void SetPosition(bool IsLeft, engine::ui::RectTransform& handPosition,
                   engine::ui::RectTransform& animPosition, float Angle, bool IsAlignLeft);
  // true: shows it at its rest, a vertical one turned to 90° at once, swinging for ever (yoyo) towards
  // animPosition in kSwingSeconds, along y when vertical, along x otherwise. false: hides it, stops the
  // swing and puts it back at its rest.
  void SetActive(bool active);

 private:
  engine::ui::RectTransform& Rect() const;

  engine::TweenHandle swing_;
};

// A hidden pointer "name" under `parent`, `size` units square, with the right-hand picture.
HandIcon& BuildHandIcon(engine::ui::RectTransform& parent, std::string name, bool IsVertical,
                        float size = 100);

}  // namespace ludo
