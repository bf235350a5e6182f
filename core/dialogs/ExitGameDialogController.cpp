// SPDX-License-Identifier: MIT
#include "core/dialogs/ExitGameDialogController.h"

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/scene/App.h"

namespace ludo {

// Asks before leaving the game. InitDialog opens the dialog with the pop animation, and on
// activation it moves to the top and wires its two buttons. Cancelling animates it closed, while
// HideDialog deactivates it with no animation.
void ExitGameDialogController::InitDialog() {
  Open(AnimationStyle::Pop);
}

void ExitGameDialogController::HideDialog() {
  Owner().SetActive(false);
}

void ExitGameDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  Listen(BtnConfirm, &ExitGameDialogController::Confirmed);
  Listen(BtnCancel, &ExitGameDialogController::Cancelled);
}

void ExitGameDialogController::Confirmed() {
  PlayButtonClick();
  // This is only a request and the dialog is not closed here, so it stays on screen for as long as
  // the app keeps running.
  engine::App::Current().RequestQuit();
}

void ExitGameDialogController::Cancelled() {
  PlayButtonClick();
  Close(AnimationStyle::Pop);
}

ExitGameDialogController& BuildExitGameDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "ExitGameDialog", .title = true, .titleText = "Exit Game"});
  auto& dialog = frame.Add<ExitGameDialogController>();
  frame.body.AddText("TxtMessage", ui::kTheme.message, "Are you sure you want to exit the game?");
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnConfirm = buttons.AddButton("BtnConfirm", "Yes");
  dialog.BtnCancel = buttons.AddButton("BtnCancel", "No");
  return dialog;
}

}  // namespace ludo
