// SPDX-License-Identifier: MIT
#include "lobby/ImageBannerDialogController.h"

#include "core/ApplicationManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/scene/Object.h"

namespace ludo {

// Shows a promotion picture with one action button. InitDialog opens the dialog before it starts
// the fetch, because a routine cannot start on an object that is out of sight. The picture arrives
// later, so the dialog can be open for a while with what ImgBanner held before.
void ImageBannerDialogController::InitDialog(std::string_view promoBannerUrl) {
  Open(AnimationStyle::LeftSlide);
  StartRoutine(ApplicationManager::GetImageFromURL(std::string(promoBannerUrl), ImgBanner));
}

void ImageBannerDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void ImageBannerDialogController::OnEnable() {
  Listen(BtnOff, &ImageBannerDialogController::HideDialog);
  Listen(BtnClose, &ImageBannerDialogController::HideDialog);
  // TournamentDialog is read at the click, so it may be set after the dialog was enabled.
  Listen(BtnAction, [this] {
    RunAction(TournamentDialog);
    HideDialog();
  });
}

ImageBannerDialogController& BuildImageBannerDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "ImageBannerDialog", .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<ImageBannerDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.ImgBanner = frame.body.AddImage("ImgBanner", "", ui::kTheme.promoImage);
  dialog.BtnAction = frame.body.AddButton("BtnAction", "Play Now", ui::kTheme.wideButton);
  // Over the picture's corner, where the player finds it.
  if (engine::ui::Button* close = dialog.BtnClose.Get()) {
    // Later siblings draw over earlier ones, and the frame made this button before the picture was
    // added.
    close->Owner().SetAsLastSibling();
  }
  if (engine::ui::Button* action = dialog.BtnAction.Get()) {
    dialog.TxtAction =
        engine::Ref<engine::ui::Text>(action->Owner().GetComponentInChildren<engine::ui::Text>());
  }
  return dialog;
}

}  // namespace ludo
