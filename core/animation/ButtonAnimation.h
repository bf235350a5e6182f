// SPDX-License-Identifier: MIT
// Draws the eye to a button: 5 s after its object becomes active the scale starts to shake, `delay` seconds
// a shake, for as long as the object stays active. When it is deactivated the shake ends at the scale it
// started from.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/UiTweens.h"

namespace ludo {

class ButtonAnimation final : public engine::Component {
 public:
  // Seconds one shake takes.
  float delay = 0.1f;
  float strength = 0.5f;
  int vibrato = 1;
  // 0 to 1: how far each direction strays from the opposite of the last (Shake.h).
  float random = 0.5f;

 private:
  void OnEnable() override;
  void OnDisable() override;

  engine::TweenHandle shake_;
};

}  // namespace ludo
