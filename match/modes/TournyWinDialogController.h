// SPDX-License-Identifier: MIT
// The tournament's result (event 34): the own score, the top score and the entries left. InitDialog plays
// WIN_PLAYER, puts the dialog over its siblings and pops it open; btnBackToLeaderboard (wired while the
// dialog is active) plays BUTTON_CLICK and runs OnClickLeaderboard, which leaves the match.
#pragma once

#include <functional>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class TournyWinDialogController final : public ui::DialogController<TournyWinDialogController> {
 public:
  static constexpr std::string_view kTrophySprite = "GamePlay/tourny_trophy";

  engine::Ref<engine::ui::Text> txtTopScore;
  engine::Ref<engine::ui::Text> txtYourScore;
  engine::Ref<engine::ui::Text> txtEntryLeft;
  engine::Ref<engine::ui::Button> btnBackToLeaderboard;
  std::function<void()> OnClickLeaderboard;

  void InitDialog(const TournyGameEndData& data, std::function<void()> onClickLeaderboard);
  // Runs OnClickLeaderboard, when set.
  void BackToLeaderboard();

 private:
  void OnEnable() override;
};

// "TournyWinDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", "ImgTrophy", "TxtYourScoreLabel",
// "txtYourScore", "TxtTopScoreLabel", "txtTopScore", "txtEntryLeft" and "btnBackToLeaderboard".
TournyWinDialogController& BuildTournyWinDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
