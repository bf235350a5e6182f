// SPDX-License-Identifier: MIT
#include "lobby/NoticeDialogController.h"

#include "core/Constant.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/ScrollingText.h"

namespace ludo {

// Shows a title and a text passed in by the caller, clearing the Constant::IsShowNotice flag and
// setting both texts before the dialog opens.
void NoticeDialogController::InitDialog(std::string_view title, std::string_view notice) {
  Constant::IsShowNotice = false;
  SetText(TxtNotice, notice);
  SetText(TxtTitle, title);
  Open(AnimationStyle::LeftSlide);
}

NoticeDialogController& BuildNoticeDialog(engine::ui::RectTransform& parent) {
  // No titleText is given here because InitDialog writes the title at each opening, which lets one
  // dialog serve different texts.
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "NoticeDialog", .title = true, .closeButton = true, .offButton = true});
  auto& dialog = frame.Add<NoticeDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtTitle = frame.title;
  // The server's notice may run long: it scrolls within the screen.
  dialog.TxtNotice =
      ui::AddScrollingText(frame.body, "Notice", "TxtNotice", ui::kTheme.noticeText, ui::kTheme.body);
  return dialog;
}

}  // namespace ludo
