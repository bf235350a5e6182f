// SPDX-License-Identifier: MIT
#include "lobby/PrivateGameCodeDialogController.h"

#include <filesystem>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/device/Share.h"
#include "engine/json/Record.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"

namespace ludo {

using engine::json::AsString;

// The code is set before opening, so the dialog never slides in with the previous one. The buttons
// are not wired here but in OnEnable.
void PrivateGameCodeDialogController::InitDialog(std::string_view code) {
  SetText(TxtGameCode, code);
  Open(AnimationStyle::LeftSlide);
}

void PrivateGameCodeDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

// Runs on each activation, so the dialog comes to the front and gets its listeners however it was
// made active.
void PrivateGameCodeDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnShare, &PrivateGameCodeDialogController::Share);
}

// The code is read back from the label, the only place it is kept; without a label the message
// goes out with an empty code.
std::string PrivateGameCodeDialogController::ShareText() const {
  const ContactModel contact = PreferenceManager::GetContactUsData();
  const std::string code = TxtGameCode.Get() != nullptr ? TxtGameCode.Get()->text : "";
  return "Let's Play " + AsString(contact.BrandName) + ", Enter room code: " + code + "\n " +
         AsString(contact.ShareLink);
}

void PrivateGameCodeDialogController::Share() {
  PlayButtonClick();
  // The name is fixed, so repeated shares use one path instead of piling up files.
  const std::filesystem::path file = engine::storage::Storage::Folders().temporaryCache / kShareFile;
  const engine::ui::SpriteRef icon = NamedSprite(ui::kTheme.appIconSprite);
  // The null test must stay first, since the right-hand side dereferences the icon. Sharing hands
  // over a path, so the picture has to be written before the share sheet opens.
  if (icon == nullptr || !engine::render::Pictures::Current().WritePng(*icon, file)) {
    engine::LogWarning("PrivateGameCodeDialog: the app icon could not be written to share");
    return;
  }
  engine::device::Share::Current().Open(
      {"Let's Play " + AsString(PreferenceManager::GetContactUsData().BrandName), ShareText(), file});
}

PrivateGameCodeDialogController& BuildPrivateGameCodeDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "PrivateGameCodeDialog", .title = true, .titleText = "Room Code"});
  auto& dialog = frame.Add<PrivateGameCodeDialogController>();
  engine::ui::Image& panel =
      *frame.body.AddImage("CodePanel", ui::kTheme.codePanelSprite, ui::kTheme.codePanel).Get();
  // The label is a child of the panel image and stretched over it, so the code is drawn on top of
  // the panel.
  dialog.TxtGameCode = engine::Ref<engine::ui::Text>(
      &AddText(Stretch(engine::ui::CreateUiObject("TxtGameCode", panel.Transform())), ui::kTheme.code));
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnShare = buttons.AddButton("BtnShare", "Share");
  dialog.BtnClose = buttons.AddButton("BtnClose", "Close");
  return dialog;
}

}  // namespace ludo
