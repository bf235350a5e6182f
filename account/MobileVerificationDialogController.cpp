// SPDX-License-Identifier: MIT
#include "account/MobileVerificationDialogController.h"

#include <utility>

#include "account/LoginDialogController.h"
#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/base/Utf8.h"
#include "net/RpcController.h"

namespace ludo {

using engine::Ref;
using engine::ui::InputField;

namespace {

// Runs the mobile number check as a two-request exchange: the first request sends an OTP and
// starts a countdown, the second checks the code and, if accepted, closes the dialog and runs the
// caller's callback. State lives mainly in the controls: each request disables its own button
// before sending, and the reply or the countdown decides when it is enabled again. The countdown
// routine and HideDialog both write the Get OTP button and the number field, so the routine is
// stopped when the dialog hides. Field contents are read afresh, trimmed, for every check and
// every request.
constexpr std::string_view kGetOtp = "Get OTP";

void SetEditable(const Ref<InputField>& field, bool editable) {
  if (InputField* alive = field.Get()) {
    alive->SetInteractable(editable);
  }
}

}  // namespace

// The callback is stored before the panel opens and replaces the one from an earlier opening. An
// empty function is accepted, because OnVerified tests it before calling.
void MobileVerificationDialogController::InitDialog(std::function<void()> onResMobileVerified) {
  OnResMobileVerified = std::move(onResMobileVerified);
  Open(AnimationStyle::LeftSlide);
}

void MobileVerificationDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  Listen(BtnClose, &MobileVerificationDialogController::HideDialog);
  Listen(BtnGetOtp, &MobileVerificationDialogController::OnGetOtp);
  Listen(BtnVerify, &MobileVerificationDialogController::OnVerify);
  // Both end-of-edit handlers capture a Ref and resolve it when the event fires, so an event
  // arriving after the dialog is gone does nothing. The subscriptions are kept in members so that
  // OnDialogDisabled can end them; OnEnable then subscribes afresh on the next opening.
  if (InputField* mobile = InputFieldMobileNo.Get()) {
    mobileEndEdit_ = mobile->onEndEdit.Subscribe(
        [alive = Ref<MobileVerificationDialogController>(this)](const std::string&) {
          if (MobileVerificationDialogController* self = alive.Get()) {
            self->ValidateInput();
          }
        });
  }
  if (InputField* otp = InputFieldOtp.Get()) {
    otpEndEdit_ =
        otp->onEndEdit.Subscribe([alive = Ref<MobileVerificationDialogController>(this)](const std::string&) {
          if (MobileVerificationDialogController* self = alive.Get()) {
            self->OnOtpEndEdit();
          }
        });
  }
}

void MobileVerificationDialogController::OnDialogDisabled() {
  mobileEndEdit_.Unsubscribe();
  otpEndEdit_.Unsubscribe();
}

void MobileVerificationDialogController::ValidateInput() {
  SetInteractable(BtnGetOtp,
                  LoginDialogController::HasLength(LoginDialogController::Trimmed(InputFieldMobileNo),
                                                   LoginDialogController::kMobileLength));
}

void MobileVerificationDialogController::OnOtpEndEdit() {
  const bool mobile = LoginDialogController::HasLength(LoginDialogController::Trimmed(InputFieldMobileNo),
                                                       LoginDialogController::kMobileLength);
  // Characters are counted, not bytes, and the limit is exclusive: a code of 4 leaves Verify
  // disabled, one of 5 enables it.
  SetInteractable(BtnVerify,
                  mobile && engine::Utf8CharCount(LoginDialogController::Trimmed(InputFieldOtp)) > 4);
}

void MobileVerificationDialogController::OnGetOtp() {
  // Disabled before sending, so a second tap cannot request another OTP while the reply is
  // pending. A refusal enables the button again; a success leaves that to the end of the
  // countdown.
  SetInteractable(BtnGetOtp, false);
  PlayButtonClick();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->MobileVerification(REQUEST_TYPE::GET_OTP,
                            engine::BindWeak(this, &MobileVerificationDialogController::OnOtpSent),
                            LoginDialogController::Trimmed(InputFieldMobileNo), "");
  }
}

void MobileVerificationDialogController::OnOtpSent(bool status, std::string_view message) {
  if (!status) {
    Note(message, ui::kTheme.noteRefused);
    SetInteractable(BtnGetOtp, true);
    return;
  }
  InitTimer();
}

void MobileVerificationDialogController::OnVerify() {
  SetInteractable(BtnVerify, false);
  PlayButtonClick();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->MobileVerification(
        REQUEST_TYPE::VERIFY_MOBILE, engine::BindWeak(this, &MobileVerificationDialogController::OnVerified),
        LoginDialogController::Trimmed(InputFieldMobileNo), LoginDialogController::Trimmed(InputFieldOtp));
  }
}

void MobileVerificationDialogController::OnVerified(bool status, std::string_view message) {
  if (!status) {
    Note(message, ui::kTheme.noteRefused);
    SetInteractable(BtnVerify, true);
    return;
  }
  // Hiding comes first, so the callback runs with the fields already emptied and the countdown
  // stopped, and can open another dialog in turn. HideDialog leaves OnResMobileVerified in place,
  // so it can still be called here.
  HideDialog();
  dialogs::ShowToast("Mobile No. Verified Successfully");
  if (OnResMobileVerified) {
    OnResMobileVerified();
  }
}

void MobileVerificationDialogController::InitTimer() {
  Note("We have sent an OTP on your registered mobile no!", ui::kTheme.noteSent);
  // Only one countdown may run: two would write the caption in turn, and the earlier one would
  // unlock the button and the number too soon.
  if (countdown_) {
    StopRoutine(*countdown_);
  }
  countdown_ = StartRoutine(StartValidateTime(kSeconds));
}

engine::Routine MobileVerificationDialogController::StartValidateTime(int TotalSeconds) {
  // The end test precedes the wait, so a start at 60 shows "60 s" down to "1 s" over 60 waits and
  // restores the controls on the pass where n is 0. A start of 0 or less restores them at once
  // without waiting.
  for (int n = TotalSeconds;; --n) {
    if (n <= 0) {
      SetInteractable(BtnGetOtp, true);
      SetEditable(InputFieldMobileNo, true);
      SetCaption(BtnGetOtp, kGetOtp);
      co_return;
    }
    // Set again on each pass, so anything that enabled the button or the field during the last
    // second is overridden at the next tick.
    SetInteractable(BtnGetOtp, false);
    SetEditable(InputFieldMobileNo, false);
    SetCaption(BtnGetOtp, std::to_string(n) + " s");
    co_await engine::Seconds(1);
  }
}

void MobileVerificationDialogController::HideDialog() {
  PlayButtonClick();
  SetText(TxtNote, "");
  for (const Ref<InputField>& field : {InputFieldMobileNo, InputFieldOtp}) {
    if (InputField* alive = field.Get()) {
      alive->SetText("");
    }
    SetEditable(field, true);
  }
  // Both buttons go back to the state that matches empty fields, the same one the dialog is built
  // with.
  SetInteractable(BtnGetOtp, false);
  SetInteractable(BtnVerify, false);
  // A countdown left running would lock the number field and overwrite the caption again at its
  // next tick.
  if (countdown_) {
    StopRoutine(*countdown_);
    countdown_.reset();
  }
  SetCaption(BtnGetOtp, kGetOtp);
  Close(AnimationStyle::RightSlide);
}

void MobileVerificationDialogController::Note(std::string_view text, engine::Color color) {
  if (engine::ui::Text* note = TxtNote.Get()) {
    // The text is copied into the control, so the view passed in need only last for this call.
    note->text = std::string(text);
    note->color = color;
  }
}

MobileVerificationDialogController& BuildMobileVerificationDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "MobileVerificationDialog",
                                                        .title = true,
                                                        .titleText = "Verify mobile number",
                                                        .closeButton = true});
  auto& dialog = frame.Add<MobileVerificationDialogController>();
  dialog.BtnClose = frame.close;
  dialog.TxtNote = frame.body.AddText("TxtNote", ui::kTheme.body);
  dialog.InputFieldMobileNo =
      ui::AddInputRow(frame.body,
                      {.name = "MobileNo", .fieldName = "InputFieldMobileNo", .placeholder = "Mobile number"})
          .field;
  dialog.InputFieldOtp =
      ui::AddInputRow(frame.body, {.name = "Otp", .fieldName = "InputFieldOtp", .placeholder = "OTP"}).field;
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnGetOtp = buttons.AddButton("BtnGetOtp", kGetOtp);
  dialog.BtnVerify = buttons.AddButton("BtnVerify", "Verify");
  // The fields start empty, so neither button has valid input until an end-of-edit handler finds
  // enough characters.
  SetInteractable(dialog.BtnGetOtp, false);
  SetInteractable(dialog.BtnVerify, false);
  return dialog;
}

}  // namespace ludo
