// SPDX-License-Identifier: MIT
#include "core/dialogs/ExitGameDialogController.h"

#include "core/AudioManager.h"
#include "core/animation/AnimationController.h"
#include "core/ui/Widgets.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace ludo {

using engine::Ref;

void ExitGameDialogController::InitDialog() {
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::OpenAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), true));
  }
}

void ExitGameDialogController::HideDialog() {
  Owner().SetActive(false);
}

void ExitGameDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  confirm_ = ListenToClicks(BtnConfirm, this, &ExitGameDialogController::Confirmed);
  cancel_ = ListenToClicks(BtnCancel, this, &ExitGameDialogController::Cancelled);
}

void ExitGameDialogController::OnDisable() {
  confirm_.Unsubscribe();
  cancel_.Unsubscribe();
}

void ExitGameDialogController::Confirmed() {
  PlayButtonClick();
  engine::App::Current().RequestQuit();
}

void ExitGameDialogController::Cancelled() {
  PlayButtonClick();
  if (engine::ui::RectTransform* panel = MainPanel.Get()) {
    AnimationController::CloseAnimate(*panel, AnimationStyle::Pop, SetActiveLater(Owner(), false));
  }
}

ExitGameDialogController& BuildExitGameDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "ExitGameDialog");
  auto& dialog = root.Owner().AddComponent<ExitGameDialogController>();
  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 640}).Transform();
  dialog.MainPanel = Ref<engine::ui::RectTransform>(&panel);
  AddText(panel, "TxtTitle", {0, 240}, {840, 90}, 52).text = "Exit Game";
  AddText(panel, "TxtMessage", {0, 40}, {840, 240}, 40).text = "Are you sure you want to exit the game?";
  dialog.BtnConfirm = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnConfirm", "Yes", {-210, -210}));
  dialog.BtnCancel = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnCancel", "No", {210, -210}));
  return dialog;
}

}  // namespace ludo
