// SPDX-License-Identifier: MIT
// The welcome bonus, shown when the lobby opens and the stored profile's IsFirstBonus is true.
//
//   InitDialog()   pops the panel open (active from the animation's start); the picture and the amount
//                  text are punched in scale by (0.4, 0.4) over 1.5 s (10 swings, fully elastic); the text
//                  reads "Woohoo You Got A Bonus Of\nRs. " + BonusAmt as a plain number ("50", "12.5") +
//                  "/-".
//   OnEnable       comes to the front; BtnOff does nothing; BtnClose plays BUTTON_CLICK and hides;
//                  BtnClaim plays it, runs OnResClaimed when set and hides. The listeners end when disabled.
//   HideDialog()   pops the panel closed, inactive at the end, and hides the shared data loader. Nothing
//                  stored changes.
//
//   WelcomeBonusDialog   this component
//     BtnOff             a tap beside the panel, which does nothing
//     MainPanel          TxtTitle, ImgBonus, TxtBonusAmt, BtnClaim, BtnClose in its corner
#pragma once

#include <functional>
#include <string>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class WelcomeBonusDialogController final : public ui::DialogController<WelcomeBonusDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnClaim;
  engine::Ref<engine::ui::Text> TxtBonusAmt;
  engine::Ref<engine::ui::Image> ImgBonus;
  std::function<void()> OnResClaimed;

  // The amount text for BonusAmt.
  static std::string BonusText(double bonusAmt);

  void InitDialog();
  void HideDialog();

 private:
  void OnEnable() override;
};

// "WelcomeBonusDialog" under `parent`, inactive, laid out as the header says.
WelcomeBonusDialogController& BuildWelcomeBonusDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
