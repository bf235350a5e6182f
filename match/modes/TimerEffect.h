// SPDX-License-Identifier: MIT
// The banner that warns that a Timer match has a minute left. SetEffect shows it where it was laid out:
// it pops from scale 0 to 1 in 0.2 s, rises 300 units over 1 s, and 3 s after the pop shrinks to 0 in
// 0.5 s and hides (about 3.7 s in all). A warning during one starts it over from its place.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace ludo {

class TimerEffect final : public engine::Component {
 public:
  static constexpr double kPopSeconds = 0.2;
  static constexpr float kRise = 300;
  static constexpr double kRiseSeconds = 1;
  static constexpr double kShrinkDelay = 3;
  static constexpr double kShrinkSeconds = 0.5;

  // Shows or hides the banner's object.
  void SetActive(bool value);
  void SetEffect();
  // False: the pop; true: the rise and the shrink.
  void UIEffect(bool IsHide);

 protected:
  void Awake() override;

 private:
  engine::Vector2 home_{};
};

}  // namespace ludo
