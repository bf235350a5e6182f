// SPDX-License-Identifier: MIT
// Refer and earn: what a referral wins, the player's referral code with a copy button, the referral
// earnings, an invitation to share and the refer banner. It slides in from the left and out.
//
//   InitDialog()   opens; HideDialog() closes and hides the shared data loader.
//   OnEnable       comes to the front, SetData(), listens until disabled: Off and Close close, BtnCopy
//                  shows the tooltip and copies the referral code to the clipboard, BtnInvite shares the
//                  application ("Let's Play " + BrandName, ShareLink + " " + RefferCode), each after
//                  BUTTON_CLICK.
//   SetData()      TxtSignupWin and TxtWinCommission from the stored contact data, TxtReferralCode the
//                  profile's RefferCode, TxtMoneyEarned its ReferEarned in the shortest decimal form
//                  ("12.5", "0"); a ReferBanner address is loaded into Banner (LoadReferBanner), and
//                  without one Banner hides.
//
//   ReferAndEarnDialog   this component
//     BtnOff             a tap beside the panel closes it
//     MainPanel          TxtTitle, Banner, TxtSignupWin, TxtWinCommission, Code (TxtReferralCode, BtnCopy
//                        with its ToolTip), Earned (TxtEarnedLabel, TxtMoneyEarned), BtnInvite, BtnClose
#pragma once

#include <string>

#include "core/animation/ToolTipController.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class ReferAndEarnController final : public ui::DialogController<ReferAndEarnController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<ToolTipController> ToolTip;
  engine::Ref<engine::ui::Text> TxtSignupWin;
  engine::Ref<engine::ui::Text> TxtWinCommission;
  engine::Ref<engine::ui::Button> BtnCopy;
  engine::Ref<engine::ui::Text> TxtReferralCode;
  engine::Ref<engine::ui::Text> TxtMoneyEarned;
  engine::Ref<engine::ui::Button> BtnInvite;
  engine::Ref<engine::ui::Image> Banner;

  void InitDialog();
  void HideDialog();
  void SetData();

 private:
  void OnEnable() override;
  // The banner's picture, downloaded and kept cached, shown without a fade. Until the image download
  // cache is on main it goes through ApplicationManager::GetImageFromURL.
  void LoadReferBanner(const std::string& address);
  void Copy();
  void Invite();
};

// "ReferAndEarnDialog" under `parent`, inactive, laid out as the header says.
ReferAndEarnController& BuildReferAndEarnDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
