// SPDX-License-Identifier: MIT
#include "match/modes/TournyWinDialogController.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/scene/Object.h"

namespace ludo {

// Fills and opens the tournament result and gives the way out back to the caller. InitDialog
// stores the caller's callback and writes the three numbers before Open, so the panel pops in
// already filled. OnEnable connects the button to BackToLeaderboard, which runs the stored
// callback; the next InitDialog replaces it. BuildTournyWinDialog comes before all of this, since
// it creates the texts and the button the other methods work on.
void TournyWinDialogController::InitDialog(const TournyGameEndData& data,
                                           std::function<void()> onClickLeaderboard) {
  PlaySound(AUDIO::WIN_PLAYER);
  Owner().SetAsLastSibling();
  OnClickLeaderboard = std::move(onClickLeaderboard);
  SetText(txtYourScore, std::to_string(data.YourScore));
  SetText(txtTopScore, std::to_string(data.TopScore));
  SetText(txtEntryLeft, "Your Entry Left :" + std::to_string(data.EntryLeft));
  Open(AnimationStyle::Pop);
}

void TournyWinDialogController::BackToLeaderboard() {
  RunAction(OnClickLeaderboard);
}

void TournyWinDialogController::OnEnable() {
  // The handler captures only the dialog and reads OnClickLeaderboard at the press, so it can be
  // wired before InitDialog has stored a callback.
  Listen(btnBackToLeaderboard, [this] {
    PlayButtonClick();
    BackToLeaderboard();
  });
}

TournyWinDialogController& BuildTournyWinDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "TournyWinDialog", .title = true, .titleText = "Tournament Over"});
  auto& dialog = frame.Add<TournyWinDialogController>();
  frame.body.AddImage("ImgTrophy", TournyWinDialogController::kTrophySprite, ui::kTheme.largeIcon);
  frame.body.AddText("TxtYourScoreLabel", ui::kTheme.body, "Your Score");
  dialog.txtYourScore = frame.body.AddText("txtYourScore", ui::kTheme.title);
  frame.body.AddText("TxtTopScoreLabel", ui::kTheme.body, "Top Score");
  dialog.txtTopScore = frame.body.AddText("txtTopScore", ui::kTheme.title);
  dialog.txtEntryLeft = frame.body.AddText("txtEntryLeft", ui::kTheme.heading);
  dialog.btnBackToLeaderboard =
      frame.body.AddButton("btnBackToLeaderboard", "Leaderboard", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
