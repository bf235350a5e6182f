// SPDX-License-Identifier: MIT
#include "lobby/GpsValidatorDialogController.h"

#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/scene/Object.h"

namespace ludo {

// Opens and closes a warning panel whose title, notice and close button are set on each call.
// InitDialog opens it and then fills the widgets; with false as the last argument the player gets
// no button, so the caller has to call HideDialog itself. The builder sets the widget references
// that InitDialog and OnEnable use, so it must run before them.
void GpsValidatorDialogController::InitDialog(std::string_view title, std::string_view notice,
                                              bool IsBtnCloseEnables) {
  Open(AnimationStyle::LeftSlide);
  Owner().SetAsLastSibling();
  SetText(TxtNotice, notice);
  SetText(TxtTitle, title);
  SetActive(BtnClose, IsBtnCloseEnables);
}

void GpsValidatorDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
  dialogs::HideDataLoader();
}

void GpsValidatorDialogController::OnEnable() {
  Listen(BtnClose, &GpsValidatorDialogController::HideDialog);
}

GpsValidatorDialogController& BuildGpsValidatorDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GpsValidatorDialog", .title = true});
  auto& dialog = frame.Add<GpsValidatorDialogController>();
  dialog.TxtTitle = frame.title;
  // No field keeps this picture, as the dialog never changes it.
  frame.body.AddImage("ImgLocation", "UI/Info/location", ui::kTheme.icon);
  dialog.TxtNotice = frame.body.AddText("TxtNotice", ui::kTheme.message);
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnClose = buttons.AddButton("BtnClose", "Close");
  return dialog;
}

}  // namespace ludo
