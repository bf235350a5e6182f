// SPDX-License-Identifier: MIT
#include "match/menu/GameSettingsDialogController.h"

#include <optional>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/SettingToggles.h"
#include "core/outbound/ShareApplication.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"

namespace ludo {
// Lets the player switch the match's sound, vibration and chat settings and send an invitation.
// InitDialog opens the dialog, and OnEnable then loads the stored statuses, connects the controls
// and takes a copy of the contact data. Share uses that copy for its subject and ShareText for its
// body, so the contact data must have been read before a share.
void GameSettingsDialogController::InitDialog() {
  Open(AnimationStyle::LeftSlide);
}

void GameSettingsDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

void GameSettingsDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  ShowStoredSettings({ToggleBackgroundSound, ToggleSound, ToggleVibration, ToggleGameChat});
  // BtnOff and BtnClose share this one handler, so both ways out click and slide alike.
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  // Music has a handler of its own because it does more than store; the other three differ only in
  // the PreferenceManager setter they hand to StoreSetting.
  Listen(ToggleBackgroundSound, &StoreBackgroundSound);
  Listen(ToggleSound, StoreSetting(&PreferenceManager::SetAudioStatus));
  Listen(ToggleVibration, StoreSetting(&PreferenceManager::SetVibrationStatus));
  Listen(ToggleGameChat, StoreSetting(&PreferenceManager::SetChatStatus));
  Listen(BtnShare, &GameSettingsDialogController::Share);
  // Read anew on each opening, so a share uses the contact data as it stood when the dialog was
  // opened.
  contactData_ = PreferenceManager::GetContactUsData();
}

std::string GameSettingsDialogController::ShareText() const {
  // With no stored profile a default UserProfileModel supplies the code, so the invitation is
  // still built. The profile is a temporary that ends with this statement, hence the separate
  // string.
  const std::string code =
      engine::json::AsString(PreferenceManager::GetUserProfile().value_or(UserProfileModel{}).RefferCode);
  return "I am Playing Ludo Korvanta! This game is awesome! You should try it!\nDownload The App and Get "
         "Signup Bonus 10 Rs.\nReferral code is :" +
         code + "\nInstall Now :-" + InviteDownloadURL;
}

void GameSettingsDialogController::Share() {
  PlayButtonClick();
  ShareApplication("Let's Play " + engine::json::AsString(contactData_.BrandName), ShareText());
}

// InviteDownloadURL stays empty here; until it is set, the invitation ends right after "Install
// Now :-".
GameSettingsDialogController& BuildGameSettingsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GameSettingsDialog",
                                                        .title = true,
                                                        .titleText = "Settings",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<GameSettingsDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.ToggleBackgroundSound = ui::AddToggleRow(frame.body, "Music", "Music");
  dialog.ToggleSound = ui::AddToggleRow(frame.body, "Sound", "Sound");
  dialog.ToggleVibration = ui::AddToggleRow(frame.body, "Vibration", "Vibration");
  dialog.ToggleGameChat = ui::AddToggleRow(frame.body, "Chat", "Chat");
  dialog.BtnShare = frame.body.AddButton("BtnShare", "Share", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
