// SPDX-License-Identifier: MIT
// The jackpot wheel: the player spins it once per claim period; the server decides the prize
// ("claimjackpot") and the wheel turns to its slice. Shown and hidden at once, no animation.
//
//   OnEnable        comes to the front; listens until disabled: BtnSpin claims, Off and Close hide, and
//                   RpcController::EventClaimJackpot goes to JackpotClaimed. The countdown (ClaimTimer,
//                   JackpotTimer.h) over the spin button locks it.
//   Spin            BUTTON_CLICK, holds the countdown's lock and sends "claimjackpot": one tap, one claim.
//                   A refused claim (the server's message is the dispatcher's toast, nothing reaches here)
//                   lets go of the hold 10 s after the tap ("ClaimRefused").
//   JackpotClaimed  the lock held until the next claim-time reply; the stored profile's Coins := Coin at
//                   once (a dialog closed mid-turn loses nothing; the profile lock stays as stored), then
//                   EventJackpotCoinsUpdate; then RotateWheel.
//   RotateWheel     the wheel turns in 5 s from where it stands (taken modulo 360°, so a second spin to the
//                   same prize still turns) to the prize's angle (WheelAngle); at the end the next claim
//                   time is asked and the prize announced: TxtAnimated fades in over 1 s, "Better Luck Next
//                   Time!" in #FFEB04 for "0", else "+" and the prize in green, scales to 1.5 in 0.5 s
//                   (bouncing in) and rises to local y 850 in 1 s; 1 s later it fades out in 1 s and then
//                   drops back to y 0 in 1 s.
//
//   SpinnerDialog          this component
//     BtnOff               a tap beside the panel hides it
//     MainPanel            TxtTitle; WheelBox (Wheel with a "Txt<prize>" per slice, Pointer over its top);
//                          Countdown (jackpot::Timer with TxtTimer); BtnSpin; BtnClose in its corner
//     TxtAnimated          the announced prize, clear until a turn ends
#pragma once

#include <string_view>

#include "account/JackpotTimer.h"
#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

// The wheel's final angle in degrees for the prize text (exact text): 3600 for a text outside the table.
float WheelAngle(std::string_view prize);

class SpinnerDialogController final : public ui::DialogController<SpinnerDialogController> {
 public:
  static constexpr std::string_view kClaimRefused = "ClaimRefused";
  static constexpr double kRefusalWait = 10;
  static constexpr double kTurnSeconds = 5;

  engine::Ref<engine::ui::RectTransform> Wheel;
  engine::Ref<engine::ui::Button> BtnSpin;
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtAnimated;
  engine::Ref<jackpot::Timer> ClaimTimer;
  // Raised once a claim stored the new balance.
  engine::Event<> EventJackpotCoinsUpdate;

  void InitDialog();
  void HideDialog();
  void JackpotClaimed(const JackpotModel& data);
  void RotateWheel(const JackpotModel& data);

 private:
  void OnEnable() override;
  void Spin();
  void Announce(std::string_view prize);
};

// "SpinnerDialog" under `parent`, inactive, laid out as the header says.
SpinnerDialogController& BuildSpinnerDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
