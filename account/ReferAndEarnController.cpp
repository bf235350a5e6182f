// SPDX-License-Identifier: MIT
#include "account/ReferAndEarnController.h"

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/ImageDownloader.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/ShareApplication.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/device/Clipboard.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "net/RpcSupport.h"

namespace ludo {
namespace {

using engine::json::AsString;

// Shows the player's referral code and earnings beside the referral terms, and lets the code be
// copied or shared. Each activation rereads the stored contact data and profile through SetData(),
// so the dialog keeps no copy of its own. Copy and Invite read the store again when tapped instead
// of taking the text on screen. A missing profile is replaced by a default one, so none of the
// readers has to test for it.
UserProfileModel StoredProfile() {
  return PreferenceManager::GetUserProfile().value_or(UserProfileModel{});
}

}  // namespace

void ReferAndEarnController::InitDialog() {
  Open(AnimationStyle::LeftSlide);
}

// The data loader is hidden as well, so it does not stay on screen after the dialog has gone.
void ReferAndEarnController::HideDialog() {
  Close(AnimationStyle::LeftSlide);
  dialogs::HideDataLoader();
}

// The texts and the banner are refreshed before the buttons are wired. Off and Close share one
// handler, so both click and slide out.
void ReferAndEarnController::OnEnable() {
  Owner().SetAsLastSibling();
  SetData();
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  Listen(BtnCopy, &ReferAndEarnController::Copy);
  Listen(BtnInvite, &ReferAndEarnController::Invite);
}

void ReferAndEarnController::SetData() {
  const ContactModel contact = PreferenceManager::GetContactUsData();
  const UserProfileModel profile = StoredProfile();
  SetText(TxtSignupWin, AsString(contact.WinSignup));
  SetText(TxtWinCommission, AsString(contact.WinCommission));
  SetText(TxtReferralCode, AsString(profile.RefferCode));
  SetText(TxtMoneyEarned, rpc::DecimalText(profile.ReferEarned));
  // Without a banner its place goes to the texts.
  const std::string banner = AsString(contact.ReferBanner);
  // Set both ways on each opening, so a banner hidden earlier comes back once an address is
  // stored.
  SetActive(Banner, !banner.empty());
  if (!banner.empty()) {
    LoadReferBanner(banner);
  }
}

// The image goes straight into Banner with no fade, and caching is on because the same address is
// loaded again at each opening.
void ReferAndEarnController::LoadReferBanner(const std::string& address) {
  ImageDownloader::get().load(address).into(Banner).setFadeTime(0).setCached(true).start();
}

// The tip is optional: the code reaches the clipboard even when the tip no longer exists.
void ReferAndEarnController::Copy() {
  PlayButtonClick();
  if (ToolTipController* tip = ToolTip.Get()) {
    tip->Init();
  }
  engine::device::Clipboard::Current().SetText(AsString(StoredProfile().RefferCode));
}

void ReferAndEarnController::Invite() {
  PlayButtonClick();
  engine::LogInfo("Click on BtnShare");
  const ContactModel contact = PreferenceManager::GetContactUsData();
  // The first text names the brand. The second is the link and the code with one space between
  // them: link "L" and code "AB12" give "L AB12".
  ShareApplication("Let's Play " + AsString(contact.BrandName),
                   AsString(contact.ShareLink) + " " + AsString(StoredProfile().RefferCode));
}

// Creates the controls and leaves their values to SetData(), which runs on activation.
ReferAndEarnController& BuildReferAndEarnDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "ReferAndEarnDialog",
                                                        .title = true,
                                                        .titleText = "Refer & Earn",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<ReferAndEarnController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.Banner = frame.body.AddImage("Banner", "", ui::kTheme.referBanner);
  // Keeps a banner of other proportions from being stretched to the theme's size.
  dialog.Banner.Get()->preserveAspect = true;
  dialog.TxtSignupWin = frame.body.AddText("TxtSignupWin", ui::kTheme.body);
  dialog.TxtWinCommission = frame.body.AddText("TxtWinCommission", ui::kTheme.message);
  ui::Row code = frame.body.AddRow("Code");
  dialog.TxtReferralCode = code.AddText("TxtReferralCode", ui::kTheme.code);
  dialog.BtnCopy = code.AddButton("BtnCopy", "Copy");
  // The tip is a child of the copy button, so it is placed relative to the button and moves with
  // it.
  engine::ui::Image& tip =
      AddImage(*dialog.BtnCopy.Get()->Owner().GetComponent<engine::ui::RectTransform>(), "ToolTip",
               ui::kTheme.panelSprite, ui::kTheme.toolTipOffset, ui::kTheme.toolTip);
  AddText(Stretch(tip.Transform()), ui::kTheme.small).text = "Copied!";
  dialog.ToolTip = engine::Ref<ToolTipController>(&tip.Owner().AddComponent<ToolTipController>());
  // Hidden until Copy() calls its Init().
  tip.Owner().SetActive(false);
  ui::Row earned = frame.body.AddRow("Earned");
  earned.AddText("TxtEarnedLabel", ui::kTheme.heading, "Money earned:");
  dialog.TxtMoneyEarned = earned.AddText("TxtMoneyEarned", ui::kTheme.heading);
  dialog.BtnInvite = frame.body.AddButton("BtnInvite", "Invite", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
