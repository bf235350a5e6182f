// SPDX-License-Identifier: MIT
#include "account/OtpVerificationController.h"

#include <utility>

#include "account/LoginDialogController.h"
#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "net/RpcController.h"

namespace ludo {

// Holds a withdrawal request and sends it again once the player has typed the code for it.
// InitDialog stores the request and the number before opening, Verify writes the code into the
// request and hands it to RpcController, and the reply event closes the dialog. A countdown
// routine decides when Resend can be tapped. InitTimer may run before the dialog is active, since
// OnEnable then makes the postponed start.
void OtpVerificationController::InitDialog(WithdrawAmountReqModel model, std::string_view mobile) {
  withdrawAmountModel = std::move(model);
  mobileNo = std::string(mobile);
  Owner().SetAsLastSibling();
  Open(AnimationStyle::Pop);
}

void OtpVerificationController::HideDialog() {
  Owner().SetAsFirstSibling();
  Close(AnimationStyle::Pop);
}

void OtpVerificationController::OnEnable() {
  ResetFields();
  // The flag is cleared before the call, not after it, because InitTimer may set it again.
  // Clearing it also keeps a later activation from starting a countdown nobody asked for.
  if (std::exchange(timerPending_, false)) {
    InitTimer();
  }
  if (RpcController* rpc = RpcController::Instance.Get()) {
    ListenTo(rpc->EventWithdrawAmount, &OtpVerificationController::OnResWithdrawAmount);
  }
  Listen(BtnBack, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnVerify, &OtpVerificationController::Verify);
  Listen(BtnResend, &OtpVerificationController::ResendOtp);
}

void OtpVerificationController::ResetFields() {
  if (engine::ui::InputField* otp = InputFieldOtp.Get()) {
    otp->SetText("", engine::ui::Notify::No);
  }
}

void OtpVerificationController::Verify() {
  PlayButtonClick();
  const std::string otp = LoginDialogController::Trimmed(InputFieldOtp);
  if (otp.empty()) {
    dialogs::ShowToast("Please enter Password!");
    return;
  }
  // The code goes into the kept request, so another try after a refusal replaces only Otp and
  // sends the other fields unchanged.
  withdrawAmountModel.Otp = otp;
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->WithdrawAmount(withdrawAmountModel);
  }
}

void OtpVerificationController::ResendOtp() {
  PlayButtonClick();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetWithdrawOtp({});
  }
}

void OtpVerificationController::OnResWithdrawAmount() {
  dialogs::ShowToast("Withdrawal request sent successfully!");
  HideDialog();
}

void OtpVerificationController::InitTimer() {
  // The number is read from mobileNo, so InitDialog has to come before this call. The line is
  // written even when the countdown must wait.
  SetText(TxtMobileNumber, "We have sent an OTP on " + mobileNo);
  if (!Owner().ActiveInHierarchy()) {
    // Opened in the same frame: the routine would end with the inactive object at once.
    timerPending_ = true;
    return;
  }
  // An earlier countdown has to end first: two loops would both write TxtTimer, and the older one
  // would show Resend while the newer still counts.
  if (countdown_) {
    StopRoutine(*countdown_);
  }
  countdown_ = StartRoutine(StartValidateTime(kSeconds));
}

engine::Routine OtpVerificationController::StartValidateTime(int TotalSeconds) {
  // Hidden while it cannot be tapped: the timer's line says when it comes.
  for (int n = TotalSeconds; n >= 0; --n) {
    SetInteractable(BtnResend, false);
    SetActive(BtnResend, false);
    SetText(TxtTimer, "Didn't receive OTP? Resend in " + std::to_string(n) + " seconds");
    // The loop includes 0, so 60 seconds make 61 waits, and Resend appears one second after the
    // line has shown 0.
    co_await engine::Seconds(1);
  }
  SetInteractable(BtnResend, true);
  SetActive(BtnResend, true);
}

OtpVerificationController& BuildOtpVerificationDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "OtpVerificationDialog", .title = true, .titleText = "Verify withdrawal"});
  auto& dialog = frame.Add<OtpVerificationController>();
  dialog.TxtMobileNumber = frame.body.AddText("TxtMobileNumber", ui::kTheme.body);
  dialog.InputFieldOtp =
      ui::AddInputRow(frame.body, {.name = "Otp",
                                   .fieldName = "InputFieldOtp",
                                   .placeholder = "OTP",
                                   .contentType = engine::ui::InputField::ContentType::IntegerNumber,
                                   .characterLimit = 6})
          .field;
  dialog.TxtTimer = frame.body.AddText("TxtTimer", ui::kTheme.small);
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnVerify = buttons.AddButton("BtnVerify", "Verify");
  dialog.BtnResend = buttons.AddButton("BtnResend", "Resend");
  // Resend starts out hidden, as the loop that hides it runs only after InitTimer.
  SetInteractable(dialog.BtnResend, false);
  SetActive(dialog.BtnResend, false);
  dialog.BtnBack = frame.body.AddButton("BtnBack", "Back", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
