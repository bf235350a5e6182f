// SPDX-License-Identifier: MIT
#include "core/dialogs/ApplicationUpdateDialogController.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/scene/Object.h"

namespace ludo {

using engine::Ref;

void ApplicationUpdateDialogController::InitDialog(const UpdateModel& updateModel,
                                                   std::function<void()> OnCancelUpdate) {
  model_ = updateModel;
  onCancelUpdate_ = std::move(OnCancelUpdate);
  Owner().SetActive(true);
  SetActiveOf(BtnClose, !updateModel.IsForcefulUpdate);
  // New tokens end the subscriptions of an earlier InitDialog: one action per click.
  update_ = ListenToClicks(BtnUpdate, this, &ApplicationUpdateDialogController::UpdateClicked);
  close_ = ListenToClicks(BtnClose, this, &ApplicationUpdateDialogController::CloseClicked);
}

void ApplicationUpdateDialogController::OnEnable() {
  Owner().SetAsLastSibling();
}

void ApplicationUpdateDialogController::OnDisable() {
  update_.Unsubscribe();
  close_.Unsubscribe();
}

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
  Owner().SetActive(false);
  RunAction(onCancelUpdate_);
}

ApplicationUpdateDialogController& BuildApplicationUpdateDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "ApplicationUpdateDialog");
  auto& dialog = root.Owner().AddComponent<ApplicationUpdateDialogController>();
  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 820}).Transform();
  AddImage(panel, "ImgIcon", kAppIconSprite, {0, 230}, {200, 200});
  AddText(panel, "TxtTitle", {0, 80}, {840, 90}, 52).text = "Update Available";
  AddText(panel, "TxtMessage", {0, -70}, {840, 200}, 40).text =
      "A new version of the game is ready. Update now to keep playing.";
  dialog.BtnUpdate = Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnUpdate", "Update", {0, -300}));
  dialog.BtnClose =
      Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnClose", "X", {400, 350}, {100, 100}));
  return dialog;
}

}  // namespace ludo
