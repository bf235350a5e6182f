// SPDX-License-Identifier: MIT
// The countdown banner of a local match's start: the figures 3, 2 and 1, then the words "GAME" and "START"
// sliding in, about 4.7 s in all, after which the banner hides itself.
//
//   SetActive(true)     shows the banner last among its siblings (drawn on top) and counts from 3;
//                       a running count starts over
//   SetActive(false)    only hides it (its tweens stand still while it is hidden)
//   StartAnimation(n)   n = 3, 2, 1: TimerCount shows sprites[3 - n] at alpha 1 and scale 1, fades to 0.2
//                       in 0.5 s after 0.4 s while its scale goes to (0.7, 0.5, 0.5) over 0.9 s, then
//                       StartAnimation(n - 1); n = 0: TimerCount fades out in 0.2 s, the words jump to
//                       their start places at alpha 1 and slide to their end places in 0.5 s, and 1.3 s
//                       after the step began they fade out in 0.7 s; then the banner hides.
//
//   GameStartPanel      this component, stretched over its parent
//     TimerCount        Image, CanvasGroup
//     GamePositionStart, GamePositionEnd, StartPositionStart, StartPositionEnd    anchors
//     Game              Image "GamePlay/Start/word_game", CanvasGroup
//     Start             Image "GamePlay/Start/word_start", CanvasGroup
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class GameStartController final : public engine::Component {
 public:
  static constexpr double kFigureSeconds = 0.9;
  static constexpr double kFigureHold = 0.4;
  static constexpr double kFigureFade = 0.5;
  static constexpr double kCountFade = 0.2;
  static constexpr double kWordSlide = 0.5;
  static constexpr double kWordHold = 1.3;
  static constexpr double kWordFade = 0.7;

  // The figures 3, 2 and 1, in this order.
  std::vector<std::string> sprites;
  engine::Ref<engine::ui::RectTransform> TimerCount;
  engine::Ref<engine::ui::RectTransform> Game;
  engine::Ref<engine::ui::RectTransform> GamePositionStart;
  engine::Ref<engine::ui::RectTransform> GamePositionEnd;
  // The banner's word "START" (a member named Start would hide the engine's Start hook).
  engine::Ref<engine::ui::RectTransform> StartWord;
  engine::Ref<engine::ui::RectTransform> StartPositionStart;
  engine::Ref<engine::ui::RectTransform> StartPositionEnd;

  void SetActive(bool value);
  void StartAnimation(int TimerCounter);

 private:
  engine::SequenceHandle step_;
};

// "GameStartPanel" under `parent`, stretched over it, inactive, laid out as above.
GameStartController& BuildGameStartPanel(engine::ui::RectTransform& parent);

}  // namespace ludo
