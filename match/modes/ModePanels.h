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

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace ludo {

class LGameController;

// Builds them under the match canvas, after what is there already, and hands them to the match controller
// (its fields of the same names), which is still inactive.
void BuildModePanels(engine::ui::RectTransform& canvas, LGameController& match);

}  // namespace ludo
