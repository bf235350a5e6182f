// SPDX-License-Identifier: MIT
#include "account/SettingsDialogController.h"

#include <optional>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/SettingToggles.h"
#include "core/outbound/ShareApplication.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "net/RpcController.h"

namespace ludo {
namespace {

using engine::json::AsString;

// A toggle row of the form kit with the setting's picture before its label.
engine::Ref<engine::ui::Toggle> AddSettingRow(ui::Layout& body, std::string name, std::string_view label,
                                              std::string_view icon) {
  // The form kit returns only the toggle, so the row is found as the parent of the toggle's owner;
  // this holds while AddToggleRow makes the toggle a direct child of its row.
  engine::Ref<engine::ui::Toggle> toggle = ui::AddToggleRow(body, std::move(name), label);
  engine::ui::RectTransform& row = *toggle.Get()->Owner().Parent()->GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform& rect = engine::ui::CreateUiObject("Icon", row);
  auto& element = rect.Owner().AddComponent<engine::ui::LayoutElement>();
  // Minimum and preferred size are both the theme's, so a long label cannot squeeze the picture
  // below it.
  element.minWidth = element.preferredWidth = ui::kTheme.settingIcon.x;
  element.minHeight = element.preferredHeight = ui::kTheme.settingIcon.y;
  auto& image = rect.Owner().AddComponent<engine::ui::Image>();
  image.sprite = NamedSprite(icon);
  image.preserveAspect = true;
  // The picture takes no raycasts, so it never catches a tap in the row.
  image.raycastTarget = false;
  // The label and toggle are in the row already, so the new icon has to be moved in front of them
  // to stand before the label.
  rect.Owner().SetAsFirstSibling();
  return toggle;
}

}  // namespace

// The request goes out first, but opening does not wait for its reply, and without an
// RpcController the dialog opens all the same.
void SettingsDialogController::InitDialog() {
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetGameRules(engine::BindWeak(this, &SettingsDialogController::OnResponseGetGameRules));
  }
  Open(AnimationStyle::LeftSlide);
}

void SettingsDialogController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
}

// front() on an empty vector is undefined, hence the test; of several rules only the first one's
// text is taken.
void SettingsDialogController::OnResponseGetGameRules(const std::vector<GameRulesModel>& rules) {
  if (!rules.empty()) {
    classicRules = AsString(rules.front().GameRules);
  }
}

// The toggles get their stored values before any listener is attached. contactData_ is a snapshot
// taken on each enabling, and the page and share handlers read that member when tapped, so a
// change to the stored contact data reaches them at the next enabling.
void SettingsDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  ShowStoredSettings({ToggleBackgroundSound, ToggleSound, ToggleVibration, ToggleGameChat});
  contactData_ = PreferenceManager::GetContactUsData();
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  // StoreSetting turns a setter into a listener, so these toggles differ only in the setter
  // passed. Music has its own function because it must also switch the playing music.
  Listen(ToggleSound, StoreSetting(&PreferenceManager::SetAudioStatus));
  Listen(ToggleBackgroundSound, &StoreBackgroundSound);
  Listen(ToggleVibration, StoreSetting(&PreferenceManager::SetVibrationStatus));
  Listen(ToggleGameChat, StoreSetting(&PreferenceManager::SetChatStatus));
  // openKycDialog is read at the tap, not here, so it may be assigned after the dialog has been
  // enabled.
  Listen(BtnKyc, [this] { RunAction(openKycDialog); });
  Listen(BtnPrivacyPolicy, [this] { OpenPage(contactData_.PrivacyPolicyUrl); });
  Listen(BtnTermsAndServices, [this] { OpenPage(contactData_.TermsUrl); });
  Listen(BtnContactUs, [this] { OpenPage(contactData_.Messenger); });
  Listen(BtnLogout, &SettingsDialogController::Logout);
  // The PIN dialog is looked up through its Ref at the tap; if it has gone, only the click is
  // heard.
  Listen(BtnChangePassword, [this] {
    PlayButtonClick();
    if (ChangePasswordDialogController* dialog = ChangePasswordDialog.Get()) {
      dialog->InitDialog(false);
    }
  });
  Listen(BtnShare, &SettingsDialogController::Share);
  Listen(BtnGameRules, [] { PlayButtonClick(); });
}

// The one path for all three page buttons, so each plays its click before the address is handed to
// the system.
void SettingsDialogController::OpenPage(const engine::json::Text& url) {
  PlayButtonClick();
  engine::device::UrlOpener::Current().Open(AsString(url));
}

void SettingsDialogController::Share() {
  PlayButtonClick();
  engine::LogInfo("Click on BtnShare");
  // Without a stored profile a default one stands in and sharing still goes ahead. The code is
  // copied into a string of its own because that temporary profile ends with this statement.
  const std::string code =
      AsString(PreferenceManager::GetUserProfile().value_or(UserProfileModel{}).RefferCode);
  // With a ShareLink of "L" and a code of "AB12" the second text is "L AB12".
  ShareApplication("Let's Play " + AsString(contactData_.BrandName),
                   AsString(contactData_.ShareLink) + " " + code);
}

void SettingsDialogController::Logout() {
  PlayButtonClick();
  // Local only: there is no sign-out call, so the server keeps the old session Guid valid.
  PreferenceManager::DeleteAll();
  // Comes after the store is emptied, so the sign-in scene it loads does not find the old profile
  // there.
  ApplicationManager::Logout();
}

// Rows are added in the order they are to appear. openKycDialog is left empty here, so whoever
// owns the KYC dialog has to set it on the returned controller.
SettingsDialogController& BuildSettingsDialog(engine::ui::RectTransform& parent,
                                              ChangePasswordDialogController& changePassword) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "SettingsDialog",
                                                        .title = true,
                                                        .titleText = "Settings",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<SettingsDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.ChangePasswordDialog = engine::Ref<ChangePasswordDialogController>(&changePassword);
  dialog.ToggleBackgroundSound = AddSettingRow(frame.body, "Music", "Music", "Settings/music");
  dialog.ToggleSound = AddSettingRow(frame.body, "Sound", "Sound", "Settings/sound");
  dialog.ToggleVibration = AddSettingRow(frame.body, "Vibration", "Vibration", "Settings/vibration");
  dialog.ToggleGameChat = AddSettingRow(frame.body, "Chat", "Chat", "Settings/chat");
  ui::Grid links = frame.body.AddGrid("Links", ui::kTheme.button, 2, ui::kTheme.buttonGridSpacing);
  dialog.BtnChangePassword = links.AddButton("BtnChangePassword", "Change PIN");
  dialog.BtnKyc = links.AddButton("BtnKyc", "KYC");
  dialog.BtnPrivacyPolicy = links.AddButton("BtnPrivacyPolicy", "Privacy Policy");
  dialog.BtnTermsAndServices = links.AddButton("BtnTermsAndServices", "Terms");
  dialog.BtnContactUs = links.AddButton("BtnContactUs", "Contact Us");
  dialog.BtnGameRules = links.AddButton("BtnGameRules", "Game Rules");
  dialog.BtnShare = links.AddButton("BtnShare", "Share");
  dialog.BtnLogout = links.AddButton("BtnLogout", "Logout");
  return dialog;
}

}  // namespace ludo
