// SPDX-License-Identifier: MIT
#include "core/dialogs/ConfirmationDialogController.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"

namespace ludo {

// Asks a question and sends all four buttons through Answer. Show stores both actions and fills in
// the texts before it activates the dialog; OnEnable wires the buttons. The lambdas read the
// stored actions at click time, so a later Show changes what the buttons run even if they are not
// wired again.
void ConfirmationDialogController::Show(std::string_view DialogTitle, std::string_view Message,
                                        std::string_view BtnConfirmName, std::string_view BtnCancelName,
                                        std::function<void()> OnConfirmClick,
                                        std::function<void()> OnCancelClick,
                                        engine::ui::TextAnchor alignment) {
  // The parameters hide the members of the same name; without this-> each would be moved onto
  // itself and the stored action would stay the old one.
  this->OnConfirmClick = std::move(OnConfirmClick);
  this->OnCancelClick = std::move(OnCancelClick);
  SetText(TxtTitle, DialogTitle);
  SetText(TxtMessage, Message);
  if (engine::ui::Text* message = TxtMessage.Get()) {
    message->alignment = alignment;
  }
  SetCaption(BtnConfirm, BtnConfirmName);
  SetCaption(BtnCancel, BtnCancelName);
  Owner().SetActive(true);
}

void ConfirmationDialogController::Hide() {
  Owner().SetActive(false);
}

void ConfirmationDialogController::OnEnable() {
  // nullptr converts to an empty std::function, so these two buttons hide the dialog with no
  // action to run.
  Listen(BtnOff, [this] { Answer(nullptr); });
  Listen(BtnClose, [this] { Answer(nullptr); });
  Listen(BtnConfirm, [this] { Answer(OnConfirmClick); });
  Listen(BtnCancel, [this] { Answer(OnCancelClick); });
}

void ConfirmationDialogController::Answer(const std::function<void()>& action) {
  PlayButtonClick();
  // Hiding comes first so that an action which calls Show for a follow-up question leaves the
  // dialog open.
  Hide();
  RunAction(action);
}

ConfirmationDialogController& BuildConfirmationDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "ConfirmationDialog", .title = true, .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<ConfirmationDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtTitle = frame.title;
  dialog.TxtMessage = frame.body.AddText("TxtMessage", ui::kTheme.message);
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnConfirm = buttons.AddButton("BtnConfirm", "Yes");
  dialog.BtnCancel = buttons.AddButton("BtnCancel", "No");
  return dialog;
}

}  // namespace ludo
