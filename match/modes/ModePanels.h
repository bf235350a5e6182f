// SPDX-License-Identifier: MIT
// The widgets the Timer and tournament modes add to "_Game", built in code on the match canvas, all hidden
// until their mode shows them:
//
//   TimerPanel              the match clock (GameTimer): "GamePlay/timer_panel" and TxtTimer, above the
//                           board's top edge
//   TimerEffect             the one-minute banner (TimerEffect): "GamePlay/timer_banner" and its text
//   GameOverPanel           the "Game Over" banner (GameOverController): a band, the words Game and Over
//                           and the four places they slide between
//   TournyPrizePoolPanel    "Prize Pool" and TxtTournyPrizePool, at the top
//   TournyTotalMovePanel    "Moves Left" with txtTournyTotalMove, "Score" with txtTournyPlayerScore and the
//                           hidden template TournyScoreEffect of the floating +N
//   TournyNewHighScorePanel the holder's picture ImgTournyHightScoreUserImage, txtTournyHightScoreName and
//                           txtTournyHightScore
//   TournyWinDialog         the tournament's result (TournyWinDialogController.h)
#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class GameOverController;
class GameTimer;
class TimerEffect;
class TournyWinDialogController;

struct ModePanels {
  engine::Ref<GameTimer> TimerPanel;
  engine::Ref<TimerEffect> timerEffect;
  engine::Ref<GameOverController> GameOverPanel;
  engine::Ref<engine::Object> TournyPrizePoolPanel;
  engine::Ref<engine::Object> TournyTotalMovePanel;
  engine::Ref<engine::Object> TournyNewHighScorePanel;
  engine::Ref<engine::ui::Text> TxtTournyPrizePool;
  engine::Ref<engine::ui::Text> txtTournyTotalMove;
  engine::Ref<engine::ui::Text> txtTournyPlayerScore;
  engine::Ref<engine::ui::Text> txtTournyHightScore;
  engine::Ref<engine::ui::Text> txtTournyHightScoreName;
  engine::Ref<engine::ui::Image> ImgTournyHightScoreUserImage;
  engine::Ref<engine::Object> TournyScoreEffect;
  engine::Ref<TournyWinDialogController> tournyWinDialog;
};

// Builds them under the match canvas, in drawing order after what is there already.
ModePanels BuildModePanels(engine::ui::RectTransform& canvas);

}  // namespace ludo
