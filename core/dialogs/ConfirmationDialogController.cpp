// SPDX-License-Identifier: MIT
#include "core/dialogs/ConfirmationDialogController.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"

namespace ludo {

using engine::Ref;

void ConfirmationDialogController::Show(std::string_view DialogTitle, std::string_view Message,
                                        std::string_view BtnConfirmName, std::string_view BtnCancelName,
                                        std::function<void()> OnConfirmClick,
                                        std::function<void()> OnCancelClick,
                                        engine::ui::TextAnchor alignment) {
  this->OnConfirmClick = std::move(OnConfirmClick);
  this->OnCancelClick = std::move(OnCancelClick);
  if (engine::ui::Text* title = TxtTitle.Get()) {
    title->text = std::string(DialogTitle);
  }
  if (engine::ui::Text* message = TxtMessage.Get()) {
    message->text = std::string(Message);
    message->alignment = alignment;
  }
  if (engine::ui::Button* confirm = BtnConfirm.Get()) {
    SetCaption(*confirm, BtnConfirmName);
  }
  if (engine::ui::Button* cancel = BtnCancel.Get()) {
    SetCaption(*cancel, BtnCancelName);
  }
  Owner().SetActive(true);
}

void ConfirmationDialogController::Hide() {
  Owner().SetActive(false);
}

void ConfirmationDialogController::OnEnable() {
  // New tokens end the old subscriptions: one action per click, however often the dialog shows.
  off_ = ListenToClicks(BtnOff, this, &ConfirmationDialogController::Dismissed);
  close_ = ListenToClicks(BtnClose, this, &ConfirmationDialogController::Dismissed);
  confirm_ = ListenToClicks(BtnConfirm, this, &ConfirmationDialogController::Confirmed);
  cancel_ = ListenToClicks(BtnCancel, this, &ConfirmationDialogController::Cancelled);
}

void ConfirmationDialogController::OnDisable() {
  off_.Unsubscribe();
  close_.Unsubscribe();
  confirm_.Unsubscribe();
  cancel_.Unsubscribe();
}

void ConfirmationDialogController::Confirmed() {
  PlayButtonClick();
  Hide();
  RunAction(OnConfirmClick);
}

void ConfirmationDialogController::Cancelled() {
  PlayButtonClick();
  Hide();
  RunAction(OnCancelClick);
}

void ConfirmationDialogController::Dismissed() {
  PlayButtonClick();
  Hide();
}

ConfirmationDialogController& BuildConfirmationDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "ConfirmationDialog");
  auto& dialog = root.Owner().AddComponent<ConfirmationDialogController>();
  engine::ui::Image& off = AddImage(root, "BtnOff", "", {}, {});
  Stretch(off.Transform());
  off.color = engine::Color::Clear();
  dialog.BtnOff = Ref<engine::ui::Button>(&off.Owner().AddComponent<engine::ui::Button>());
  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 760}).Transform();
  dialog.BtnClose =
      Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnClose", "X", {400, 320}, {100, 100}));
  dialog.TxtTitle = Ref<engine::ui::Text>(&AddText(panel, "TxtTitle", {0, 300}, {700, 90}, 52));
  dialog.TxtMessage = Ref<engine::ui::Text>(&AddText(panel, "TxtMessage", {0, 20}, {840, 360}, 40));
  dialog.BtnConfirm = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnConfirm", "Yes", {-210, -270}));
  dialog.BtnCancel = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnCancel", "No", {210, -270}));
  return dialog;
}

}  // namespace ludo
