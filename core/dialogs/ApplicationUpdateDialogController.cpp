// SPDX-License-Identifier: MIT
#include "core/dialogs/ApplicationUpdateDialogController.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"

namespace ludo {

// Offers an app update and handles the player's choice. InitDialog stores the model and the cancel
// action before it activates the dialog, and the click handlers read both members later, so each
// call replaces what the buttons act on. Activation raises the dialog above its siblings.
void ApplicationUpdateDialogController::InitDialog(const UpdateModel& updateModel,
                                                   std::function<void()> OnCancelUpdate) {
  model_ = updateModel;
  onCancelUpdate_ = std::move(OnCancelUpdate);
  Owner().SetActive(true);
  // A forceful update hides the only button whose handler closes the dialog.
  SetActive(BtnClose, !updateModel.IsForcefulUpdate);
  Listen(BtnUpdate, &ApplicationUpdateDialogController::UpdateClicked);
  Listen(BtnClose, &ApplicationUpdateDialogController::CloseClicked);
}

void ApplicationUpdateDialogController::OnEnable() {
  Owner().SetAsLastSibling();
}

// Leaves the dialog open after the link is handed over. A model with no Android link and one with
// an empty link end alike: a warning and nothing opened.
void ApplicationUpdateDialogController::UpdateClicked() {
  PlayButtonClick();
  // The desktop stands in for the phone the links are made for: it opens the Android link.
  const std::string link = model_.AndroidAppLink.value_or("");
  if (link.empty()) {
    engine::LogWarning("ApplicationUpdateDialog: the update has no Android link");
  } else {
    // The opener logs a link it refuses.
    engine::device::UrlOpener::Current().Open(link);
  }
}

void ApplicationUpdateDialogController::CloseClicked() {
  PlayButtonClick();
  // Hidden before the action runs, so an action that opens this dialog again is not undone by a
  // late hide.
  Owner().SetActive(false);
  RunAction(onCancelUpdate_);
}

ApplicationUpdateDialogController& BuildApplicationUpdateDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "ApplicationUpdateDialog", .closeButton = true});
  auto& dialog = frame.Add<ApplicationUpdateDialogController>();
  frame.body.AddImage("ImgIcon", ui::kTheme.appIconSprite, ui::kTheme.largeIcon);
  frame.body.AddText("TxtTitle", ui::kTheme.title, "Update Available");
  frame.body.AddText("TxtMessage", ui::kTheme.message,
                     "A new version of the game is ready. Update now to keep playing.");
  dialog.BtnUpdate = frame.body.AddButton("BtnUpdate", "Update");
  dialog.BtnClose = frame.close;
  return dialog;
}

}  // namespace ludo
