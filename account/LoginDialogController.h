// SPDX-License-Identifier: MIT
// "_Login": the sign-in of a new or signed-out player by mobile number and one-time password (OTP), on
// one dialog of two steps, of which one shows at a time.
//
//   Mobile  InputFieldMobile; BtnProceed asks for an OTP ("mobileregistration", RETRIEVE_OTP, the trimmed
//           number) and on success moves to the Otp step and starts the resend countdown
//   Otp     TxtOtpSentMsg ("Sent to your mobile number 91" + the number as typed); InputFieldOtp;
//           BtnVerify checks the OTP ("mobileregistration", VERIFY_MOBILE) and then registers
//           ("registeruser": LoginId the number, PIN the OTP, DeviceId, DeviceToken the push token, the
//           rest the record's defaults); BtnResendOtp asks again once its countdown (60 .. 1 s of game time)
//           reached 0; BtnOtpBack returns to Mobile with the number emptied and the countdown stopped
// A registration saves the login {LoginId, Pin} of the returned profile (the PIN in protected storage) and
// loads "_Lobby". When the server took it but the hub refused the user connect after it, BtnRetry shows
// beside the toast and connects that user again. Checks count characters after trimming blanks: exactly
// 10 for the number, exactly 6 for the OTP. Proceed, Resend and Verify send once until their reply: a tap
// while one of them (or the registration after Verify) waits is ignored. A refused request toasts the
// server's message and keeps the step.
// Without a network on arrival, or when it goes later, the confirmation "No Internet" offers the offline
// game: "Yes" stores the guest profile (the record's defaults), turns offline mode on and loads "_Lobby";
// "No" keeps the dialog. While the choice shows, the shared loader is kept hidden (it would cover it).
// BtnContactUs opens the stored "CONTACT_SUPPORT" address when "CONTACT_FROM_SERVER" is not 0, else the
// settings' SupportChatURL; the Terms and Privacy buttons of both steps open TermsURL and PrivacyURL; all
// through the URL opener. Every button but Back plays BUTTON_CLICK first.
//
//   _LoginCanvas                 screen canvas
//     LoginDialog                LoginDialogController, SocialLogin; a column over the screen
//       Mobile                   ImgMobile, TxtMobileTitle, Mobile/InputFieldMobile, BtnProceed, TxtTermsMob,
//                                Links (BtnTermsConditionsMob, BtnPrivacyPolicyMob), BtnContactUs
//       Otp                      inactive: ImgOtp, TxtOtpSentMsg, Otp/InputFieldOtp, BtnVerify, BtnResendOtp
//                                (its caption "Caption" the countdown), BtnRetry (inactive), BtnOtpBack,
//                                TxtTermsOtp, Links (BtnTermsConditionsOtp, BtnPrivacyPolicyOtp)
//       TxtAppVersion            "Version " + the application's version
//
// Lifecycle:
//   OnEnable   (each load of "_Login") Constant::IsShowNotice = true; the saved login and the stored profile
//              are cleared; the shared loader hides; the dialog moves to the front; the version and terms
//              texts are set; the network is checked; the handlers are wired (they end when disabled).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "core/models/UserProfileModel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/App.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/SignalRConnection.h"

namespace ludo {

class LoginDialogController final : public ui::DialogController<LoginDialogController> {
 public:
  static constexpr std::size_t kMobileLength = 10;
  static constexpr std::size_t kOtpLength = 6;
  static constexpr int kResendSeconds = 60;
  static constexpr std::string_view kTerms =
      "By clicking on proceed, you agree to the <color=yellow>Terms & Conditions</color> and "
      "<color=yellow>Privacy policy</color>.";

  LoginDialogController(std::string termsUrl, std::string privacyUrl, std::string supportChatUrl);

  engine::Ref<engine::ui::Text> TxtAppVersion;
  engine::Ref<engine::Object> Mobile;
  engine::Ref<engine::ui::InputField> InputFieldMobile;
  engine::Ref<engine::ui::Button> BtnProceed;
  engine::Ref<engine::ui::Button> BtnContactUs;
  engine::Ref<engine::ui::Button> BtnTermsConditionsMob;
  engine::Ref<engine::ui::Button> BtnPrivacyPolicyMob;
  engine::Ref<engine::ui::Text> TxtTermsMob;
  engine::Ref<engine::Object> Otp;
  engine::Ref<engine::ui::Button> BtnOtpBack;
  engine::Ref<engine::ui::Text> TxtOtpSentMsg;
  engine::Ref<engine::ui::InputField> InputFieldOtp;
  engine::Ref<engine::ui::Button> BtnVerify;
  engine::Ref<engine::ui::Button> BtnResendOtp;
  engine::Ref<engine::ui::Button> BtnTermsConditionsOtp;
  engine::Ref<engine::ui::Button> BtnPrivacyPolicyOtp;
  engine::Ref<engine::ui::Text> TxtTermsOtp;
  engine::Ref<engine::ui::Button> BtnRetry;

  // Exactly `length` characters once blanks around them are trimmed.
  static bool HasLength(std::string_view text, std::size_t length);
  // The field's text without the blanks around it; empty for a field that is gone.
  static std::string Trimmed(const engine::Ref<engine::ui::InputField>& field);

  void InitDialog();
  void HideDialog();
  // True with a reachable network; otherwise offers the offline game and gives false.
  bool ValidateInternetConnection();
  // The sent-to line, and the countdown started again at kResendSeconds.
  void InitTimer();
  engine::Routine StartValidateTime(int TotalSeconds);
  void OnResponseRegisterUser(const UserProfileModel& profile);

  // "_Login" as the host registers it.
  static engine::App::ScreenBuilder Builder(const Settings& settings);

 private:
  // What was sent and waits for its reply.
  enum class Waiting { Nothing, Otp, Verification, Registration, UserConnect };

  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnInternetStateChange(InternetState state);

  void OnMobileEndEdit(const std::string& text);
  void OnOtpEndEdit(const std::string& text);
  void OnProceed();
  void OnResend();
  void OnBack();
  void OnVerify();
  void OnRetry();
  void OnContactUs();
  // Plays the click first.
  void OpenPage(const std::string& url);

  using Reply = void (LoginDialogController::*)(bool status, std::string_view message);
  void RequestOtp();
  // Sends "mobileregistration" unless a request waits for its reply; `waiting` names this one.
  void SendMobileRegistration(REQUEST_TYPE type, Waiting waiting, Reply reply, std::string_view otp);
  void StopCountdown();
  void OnOtpRequested(bool status, std::string_view message);
  void OnOtpVerified(bool status, std::string_view message);
  void OnUserConnectFailed(const UserProfileModel& profile);
  void PlayOffline();
  engine::Routine KeepLoaderHidden();
  std::string TrimmedMobile() const;
  std::string TrimmedOtp() const;

  std::string termsUrl_;
  std::string privacyUrl_;
  std::string supportChatUrl_;
  Waiting waiting_ = Waiting::Nothing;
  // The registered profile whose user connect failed, for Retry.
  std::optional<UserProfileModel> unconnected_;
  std::optional<engine::RoutineHandle> countdown_;
  engine::Subscription mobileEndEdit_;
  engine::Subscription otpEndEdit_;
  engine::Subscription internetState_;
  // The offline choice shows; the loader stays hidden meanwhile.
  bool offeringOffline_ = false;
};

}  // namespace ludo
