// SPDX-License-Identifier: MIT
// Confirms a withdrawal request with the OTP the server sent to the player's number: the request goes
// out again as "withdrawamountguid" with the OTP in it. Nothing on screen opens it yet.
//
//   InitDialog(model, mobileNo)  keeps both, comes to the front and pops open; the OTP field is emptied.
//   InitTimer()                  TxtMobileNumber "We have sent an OTP on " + mobileNo and the countdown:
//                                TxtTimer "Didn't receive OTP? Resend in n seconds" for n = 60 .. 0, a
//                                second each, Resend hidden and untappable; after 0 it shows, tappable.
//                                Called with InitDialog, it starts as the dialog becomes active.
//   BtnVerify    click; an empty OTP toasts "Please enter Password!"; else the request with Otp = the
//                trimmed OTP (the shared data loader covers the dialog until the reply).
//   BtnResend    click, "getwithdrawotp" (the loader "Requesting OTP" until the reply, which is not read).
//   BtnBack      click, HideDialog.
//   A successful withdrawal (RpcController::EventWithdrawAmount) toasts "Withdrawal request sent
//   successfully!" and hides the dialog; a refused one is the reply dispatcher's toast, the dialog stays.
//   HideDialog()  goes to the back and pops closed; the countdown stops with the dialog.
//
//   OtpVerificationDialog   backdrop, this component
//     MainPanel             TxtTitle, TxtMobileNumber, Otp/InputFieldOtp, TxtTimer,
//                           Buttons (BtnVerify, BtnResend), BtnBack
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/models/WalletModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class OtpVerificationController final : public ui::DialogController<OtpVerificationController> {
 public:
  static constexpr int kSeconds = 60;

  engine::Ref<engine::ui::Button> BtnBack;
  engine::Ref<engine::ui::Text> TxtMobileNumber;
  engine::Ref<engine::ui::Button> BtnVerify;
  engine::Ref<engine::ui::Button> BtnResend;
  engine::Ref<engine::ui::Text> TxtTimer;
  engine::Ref<engine::ui::InputField> InputFieldOtp;
  // The request to confirm.
  WithdrawAmountReqModel withdrawAmountModel;
  std::string mobileNo;

  void InitDialog(WithdrawAmountReqModel model, std::string_view mobile);
  void HideDialog();
  void InitTimer();
  engine::Routine StartValidateTime(int TotalSeconds);
  void ResetFields();
  void ResendOtp();
  void OnResWithdrawAmount();

 private:
  void OnEnable() override;
  void Verify();

  std::optional<engine::RoutineHandle> countdown_;
  // InitTimer came before the dialog was active; it starts as the dialog becomes active.
  bool timerPending_ = false;
};

// "OtpVerificationDialog" under `parent`, inactive.
OtpVerificationController& BuildOtpVerificationDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
