// SPDX-License-Identifier: MIT
#include "core/dialogs/InfoDialogController.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/ui/DialogFrame.h"

namespace ludo {

// Shows a message with one optional button and an optional icon. Show rewrites the button, texts,
// icon and action on every call, so nothing carries over from the message before. A click goes
// through Hide, which starts the closing animation, and then runs the stored action.
void InfoDialogController::Show(std::string_view DialogTital, std::string_view Message,
                                std::string_view ButtonAction, std::function<void()> OnClickActionButton,
                                engine::ui::SpriteRef Icon, bool IsShowOkBtn) {
  SetActive(BtnAction, IsShowOkBtn);
  Open(AnimationStyle::Pop);
  this->OnClickActionButton = std::move(OnClickActionButton);
  SetCaption(BtnAction, ButtonAction);
  SetText(TxtTitle, DialogTital);
  SetText(TxtMessage, Message);
  if (engine::ui::Image* icon = ImgIcon.Get()) {
    icon->sprite = Icon;
    // Without an icon the image object is switched off; an active image with no sprite would show
    // as a plain rectangle.
    icon->Owner().SetActive(Icon != nullptr);
  }
}

void InfoDialogController::Hide() {
  Close(AnimationStyle::Pop);
}

void InfoDialogController::OnEnable() {
  Listen(BtnAction, &InfoDialogController::ActionClicked);
}

void InfoDialogController::ActionClicked() {
  PlayButtonClick();
  // Hide only starts the animation, so the action runs while the panel is still closing.
  Hide();
  RunAction(OnClickActionButton);
}

InfoDialogController& BuildInfoDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "InfoDialog", .title = true});
  auto& dialog = frame.Add<InfoDialogController>();
  dialog.TxtTitle = frame.title;
  // The image starts without a sprite and is hidden below until Show receives an icon.
  dialog.ImgIcon = frame.body.AddImage("ImgIcon", "", ui::kTheme.icon);
  SetActive(dialog.ImgIcon, false);
  dialog.TxtMessage = frame.body.AddText("TxtMessage", ui::kTheme.message);
  dialog.BtnAction = frame.body.AddButton("BtnAction", "OK");
  return dialog;
}

}  // namespace ludo
