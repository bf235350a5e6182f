// SPDX-License-Identifier: MIT
// The marker that tells the player it is their turn. SetActive(v) sets scale 1, ends its tweens and shows
// or hides it; shown, it pulses to 1.12 and back, 0.5 s each way, until hidden.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class YourTurnItem final : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.12f;
  static constexpr double kPulseSeconds = 0.5;

  void SetActive(bool value);
};

// "YourTurn" under `parent` at `at` from its centre, inactive: a band with "Your Turn" on it.
YourTurnItem& BuildYourTurnItem(engine::ui::RectTransform& parent, engine::Vector2 at);

}  // namespace ludo
