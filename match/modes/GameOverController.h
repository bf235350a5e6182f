// SPDX-License-Identifier: MIT
// The "Game Over" banner of a Timer match (event 32): the two words jump to their start places, slide to
// their end places in 0.5 s at full alpha; 1.3 s after the start both fade out together in 0.7 s, and the
// banner hides (2 s in all). Shown, it draws over its siblings.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace ludo {

class GameOverController final : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kFadeDelay = 1.3;
  static constexpr double kFadeSeconds = 0.7;

  // The two words, each with a CanvasGroup, and the places they slide between.
  engine::Ref<engine::ui::RectTransform> Game;
  engine::Ref<engine::ui::RectTransform> GamePositionStart;
  engine::Ref<engine::ui::RectTransform> GamePositionEnd;
  engine::Ref<engine::ui::RectTransform> Over;
  engine::Ref<engine::ui::RectTransform> OverPositionStart;
  engine::Ref<engine::ui::RectTransform> OverPositionEnd;

  // True shows the banner on top and starts the animation; false only hides it.
  void SetActive(bool value);

 private:
  void Animate();
};

}  // namespace ludo
