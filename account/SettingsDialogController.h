// SPDX-License-Identifier: MIT
// The lobby's settings dialog: music, sounds, vibration and chat; the KYC dialog, the privacy, terms and
// contact pages, the PIN change, sharing the application and logout. It slides in from the left and out.
//
//   InitDialog()   asks for the game rules (the first rule's text is kept in classicRules; an empty list
//                  keeps nothing; the dispatcher stores the rules and calls no slot, so nothing is kept
//                  today) and opens.
//   OnEnable       comes to the front; sets the four toggles from the stored settings without notifying
//                  (SettingToggles.h: opening stores and plays nothing), then listens until disabled;
//                  reads the stored contact data for the page links.
//
// Every button plays BUTTON_CLICK first but BtnKyc. Off and Close close; the toggles store their setting
// (music: also switched at once outside "_Game"); the page buttons open PrivacyPolicyUrl, TermsUrl or
// Messenger in the system browser; BtnChangePassword opens the PIN change, not mandatory; BtnShare shares
// the application ("Let's Play " + BrandName, ShareLink + " " + the profile's RefferCode); BtnGameRules
// only clicks; BtnLogout deletes the whole preference store and every protected entry and then loads
// "_Login". Logout is local: nothing tells the server, which still accepts the old session Guid.
//
//   SettingsDialog        this component
//     BtnOff              a tap beside the panel closes it
//     MainPanel           TxtTitle; Music, Sound, Vibration, Chat (toggle rows: "Icon", "TxtLabel",
//                         "Toggle"); Links (a grid: BtnChangePassword, BtnKyc, BtnPrivacyPolicy,
//                         BtnTermsAndServices, BtnContactUs, BtnGameRules, BtnShare, BtnLogout);
//                         BtnClose in its corner
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "account/ChangePasswordDialogController.h"
#include "core/models/InfoModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ludo {

class SettingsDialogController final : public ui::DialogController<SettingsDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Toggle> ToggleBackgroundSound;
  engine::Ref<engine::ui::Toggle> ToggleSound;
  engine::Ref<engine::ui::Toggle> ToggleVibration;
  engine::Ref<engine::ui::Toggle> ToggleGameChat;
  engine::Ref<engine::ui::Button> BtnChangePassword;
  engine::Ref<engine::ui::Button> BtnKyc;
  engine::Ref<engine::ui::Button> BtnPrivacyPolicy;
  engine::Ref<engine::ui::Button> BtnTermsAndServices;
  engine::Ref<engine::ui::Button> BtnContactUs;
  engine::Ref<engine::ui::Button> BtnLogout;
  engine::Ref<engine::ui::Button> BtnShare;
  engine::Ref<engine::ui::Button> BtnGameRules;
  engine::Ref<ChangePasswordDialogController> ChangePasswordDialog;
  // Opens the KYC dialog; empty until the KYC dialog is built, and then BtnKyc does nothing.
  std::function<void()> openKycDialog;
  std::string classicRules;

  void InitDialog();
  void HideDialog();
  void OnResponseGetGameRules(const std::vector<GameRulesModel>& rules);

 private:
  void OnEnable() override;
  void OpenPage(const engine::json::Text& url);
  void Share();
  void Logout();

  ContactModel contactData_;
};

// "SettingsDialog" under `parent`, inactive, laid out as the header says; `changePassword` is the PIN
// change it opens.
SettingsDialogController& BuildSettingsDialog(engine::ui::RectTransform& parent,
                                              ChangePasswordDialogController& changePassword);

}  // namespace ludo
