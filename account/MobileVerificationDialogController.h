// SPDX-License-Identifier: MIT
// Verifies a mobile number for the signed-in player with an OTP ("mobileverification", which also carries
// the stored profile's UserId and Guid). Nothing on screen opens it yet.
//
//   BtnGetOtp   untappable, click, GET_OTP for the trimmed number. Success: TxtNote "We have sent an OTP on
//               your registered mobile no!" in the theme's noteSent and the countdown (60 .. 1 s, label
//               n + " s", the number locked; at 0 "Get OTP", tappable and editable again). Refused: the
//               server's message in noteRefused, Get OTP tappable again
//   BtnVerify   untappable, click, VERIFY_MOBILE for the trimmed number and OTP. Success: HideDialog, the
//               toast "Mobile No. Verified Successfully", then OnResMobileVerified. Refused: the message in
//               noteRefused, Verify tappable again
//   BtnClose    HideDialog
// Get OTP is tappable exactly when the trimmed number has 10 characters (end of editing of the number);
// Verify when, at the end of editing the OTP, the number has 10 and the OTP more than 4.
// HideDialog: click; note and both fields emptied and editable; both buttons untappable; the countdown
// stopped; label "Get OTP"; the panel closes with RightSlide.
//
//   MobileVerificationDialog   backdrop, this component
//     MainPanel                TxtTitle, TxtNote, MobileNo/InputFieldMobileNo, Otp/InputFieldOtp,
//                              Buttons (BtnGetOtp, BtnVerify), BtnClose
//
// Lifecycle:
//   OnEnable   moves to the front; wires the five controls (they end when disabled).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class MobileVerificationDialogController final
    : public ui::DialogController<MobileVerificationDialogController> {
 public:
  static constexpr int kSeconds = 60;

  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtNote;
  engine::Ref<engine::ui::InputField> InputFieldMobileNo;
  engine::Ref<engine::ui::InputField> InputFieldOtp;
  engine::Ref<engine::ui::Button> BtnGetOtp;
  engine::Ref<engine::ui::Button> BtnVerify;
  std::function<void()> OnResMobileVerified;

  void InitDialog(std::function<void()> onResMobileVerified);
  void HideDialog();
  void InitTimer();
  engine::Routine StartValidateTime(int TotalSeconds);
  void ValidateInput();

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnOtpEndEdit();
  void OnGetOtp();
  void OnVerify();
  void OnOtpSent(bool status, std::string_view message);
  void OnVerified(bool status, std::string_view message);
  void Note(std::string_view text, engine::Color color);

  std::optional<engine::RoutineHandle> countdown_;
  engine::Subscription mobileEndEdit_;
  engine::Subscription otpEndEdit_;
};

// "MobileVerificationDialog" under `parent`, inactive.
MobileVerificationDialogController& BuildMobileVerificationDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
