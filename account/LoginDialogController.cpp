// SPDX-License-Identifier: MIT
#include "account/LoginDialogController.h"

#include <utility>

#include "account/GoogleLoginController.h"
#include "account/SocialLogin.h"
#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/Versions.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/device/UrlOpener.h"
#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "engine/storage/Storage.h"
#include "net/RpcController.h"
#include "net/ServerManager.h"
#include "net/SignalRConnection.h"

namespace ludo {

using engine::Ref;
using engine::ui::InputField;

namespace {

// Takes the player from a mobile number through a one-time code to the lobby. OnProceed requests
// the code and OnOtpRequested swaps the Mobile panel for the Otp panel; OnVerify checks the code
// and OnOtpVerified registers the account; success saves the credentials and loads the lobby,
// while a failed connection keeps the profile for OnRetry. waiting_ names the call in progress and
// blocks a second one until a handler resets it. Without internet a separate offer leads to the
// lobby in offline mode. Builder assembles the screen and wakes the dialog last.
void SetFieldText(const Ref<InputField>& field, std::string_view text) {
  if (InputField* alive = field.Get()) {
    alive->SetText(text);
  }
}

}  // namespace

LoginDialogController::LoginDialogController(std::string termsUrl, std::string privacyUrl,
                                             std::string supportChatUrl)
    : termsUrl_(std::move(termsUrl)),
      privacyUrl_(std::move(privacyUrl)),
      supportChatUrl_(std::move(supportChatUrl)) {}

std::string LoginDialogController::Trimmed(const Ref<InputField>& field) {
  const InputField* alive = field.Get();
  return alive == nullptr ? std::string() : std::string(engine::json::TrimBlanks(alive->GetText()));
}

bool LoginDialogController::HasLength(std::string_view text, std::size_t length) {
  return engine::Utf8CharCount(engine::json::TrimBlanks(text)) == length;
}

void LoginDialogController::InitDialog() {
  Owner().SetAsLastSibling();
  Owner().SetActive(true);
}

void LoginDialogController::HideDialog() {
  Owner().SetActive(false);
}

void LoginDialogController::OnEnable() {
  Constant::IsShowNotice = true;
  PreferenceManager::ResetUserProfile();
  dialogs::HideLoader();
  Owner().SetAsLastSibling();
  SetText(TxtAppVersion, "Version " + ApplicationVersion());
  SetText(TxtTermsMob, kTerms);
  SetText(TxtTermsOtp, kTerms);
  // Checks the state as it is now; the subscription below reports later changes, so a device that
  // is offline from the start needs this call to get the offer.
  ValidateInternetConnection();
  internetState_ = SignalRConnection::InternetStateChange.Subscribe(
      engine::BindWeak(this, &LoginDialogController::OnInternetStateChange));

  if (InputField* mobile = InputFieldMobile.Get()) {
    mobileEndEdit_ =
        mobile->onEndEdit.Subscribe(engine::BindWeak(this, &LoginDialogController::OnMobileEndEdit));
  }
  if (InputField* otp = InputFieldOtp.Get()) {
    otpEndEdit_ = otp->onEndEdit.Subscribe(engine::BindWeak(this, &LoginDialogController::OnOtpEndEdit));
  }
  Listen(BtnProceed, &LoginDialogController::OnProceed);
  Listen(BtnResendOtp, &LoginDialogController::OnResend);
  Listen(BtnOtpBack, &LoginDialogController::OnBack);
  Listen(BtnVerify, &LoginDialogController::OnVerify);
  Listen(BtnRetry, &LoginDialogController::OnRetry);
  Listen(BtnContactUs, &LoginDialogController::OnContactUs);
  for (const Ref<engine::ui::Button>& terms : {BtnTermsConditionsMob, BtnTermsConditionsOtp}) {
    Listen(terms, [this] { OpenPage(termsUrl_); });
  }
  for (const Ref<engine::ui::Button>& privacy : {BtnPrivacyPolicyMob, BtnPrivacyPolicyOtp}) {
    Listen(privacy, [this] { OpenPage(privacyUrl_); });
  }
}

// Ends the three subscriptions OnEnable made, so an inactive dialog no longer reacts to the fields
// or offers offline play.
void LoginDialogController::OnDialogDisabled() {
  mobileEndEdit_.Unsubscribe();
  otpEndEdit_.Unsubscribe();
  internetState_.Unsubscribe();
}

// Returns whether the device is online and otherwise offers offline play. offeringOffline_ keeps
// it to one offer at a time: a second disconnect while the question is open just returns false.
bool LoginDialogController::ValidateInternetConnection() {
  if (ApplicationManager::GetInternetStatus()) {
    return true;
  }
  ApplicationDialogManager* shared = ApplicationDialogManager::Instance.Get();
  if (shared == nullptr || offeringOffline_) {
    return false;
  }
  // Set before the routine starts, because the routine's loop ends as soon as it finds the flag
  // false.
  offeringOffline_ = true;
  StartRoutine(KeepLoaderHidden());
  Ref<LoginDialogController> self(this);
  shared->ShowConfirmationDialog("No Internet", "Please proceed to play offline game!", "Yes", "No",
                                 engine::BindWeak(this, &LoginDialogController::PlayOffline), [self] {
                                   // Declining just frees the flag, so the next disconnect can
                                   // make the offer again.
                                   if (LoginDialogController* alive = self.Get()) {
                                     alive->offeringOffline_ = false;
                                   }
                                 });
  return false;
}

// Other states do nothing here, so an open offer stays until it is answered even when the network
// returns.
void LoginDialogController::OnInternetStateChange(InternetState state) {
  if (state == InternetState::Disconnect) {
    ValidateInternetConnection();
  }
}

engine::Routine LoginDialogController::KeepLoaderHidden() {
  // The server link shows "Connecting" whenever the network or the hub goes; over the offline choice it
  // would hide the one way on. The end of the frame comes after whatever showed it.
  while (offeringOffline_) {
    dialogs::HideLoader();
    co_await engine::EndOfFrame();
  }
}

// Clearing the flag ends KeepLoaderHidden. An empty profile and the offline mode are set before
// the screen changes, so the lobby finds both when it loads.
void LoginDialogController::PlayOffline() {
  offeringOffline_ = false;
  PreferenceManager::SetUserProfile(engine::json::Write(UserProfileModel{}));
  ApplicationManager::SetOfflineMode(true);
  engine::App::Current().LoadScreen(Constant::SCENE_LOBBY);
}

void LoginDialogController::OnMobileEndEdit(const std::string& text) {
  const bool valid = HasLength(text, kMobileLength);
  SetInteractable(BtnProceed, valid);
  if (!valid) {
    dialogs::ShowToast("Invalid Mobile No.");
  }
}

void LoginDialogController::OnOtpEndEdit(const std::string& text) {
  const bool valid = HasLength(text, kOtpLength);
  SetInteractable(BtnVerify, valid);
  if (!valid) {
    dialogs::ShowToast("Invalid OTP");
  }
}

void LoginDialogController::OnProceed() {
  PlayButtonClick();
  // Tested again here because OnBack leaves Proceed unlocked with an empty field.
  if (!HasLength(TrimmedMobile(), kMobileLength)) {
    dialogs::ShowToast("Please enter a valid mobile no.");
    return;
  }
  RequestOtp();
}

void LoginDialogController::OnResend() {
  PlayButtonClick();
  RequestOtp();
}

// Proceed and Resend share this path; the OTP argument is empty because the code is what is being
// asked for.
void LoginDialogController::RequestOtp() {
  SendMobileRegistration(REQUEST_TYPE::RETRIEVE_OTP, Waiting::Otp, &LoginDialogController::OnOtpRequested,
                         "");
}

// The handler passed as reply has to move waiting_ on, to Nothing or to a next call, or later taps
// stay ignored.
void LoginDialogController::SendMobileRegistration(REQUEST_TYPE type, Waiting waiting, Reply reply,
                                                   std::string_view otp) {
  RpcController* rpc = RpcController::Instance.Get();
  // One request at a time: Proceed, Resend and Verify share the call's one reply slot.
  if (rpc == nullptr || waiting_ != Waiting::Nothing) {
    return;
  }
  // Set before the call, so that what a reply arriving at once does to waiting_ is not overwritten
  // by a late assignment.
  waiting_ = waiting;
  rpc->MobileRegistration(type, engine::BindWeak(this, reply), TrimmedMobile(), otp);
}

void LoginDialogController::OnOtpRequested(bool status, std::string_view message) {
  waiting_ = Waiting::Nothing;
  if (!status) {
    dialogs::ShowToast(message);
    return;
  }
  SetActive(Mobile, false);
  SetActive(Otp, true);
  // Runs after each accepted request, so a resend starts the wait over from kResendSeconds.
  InitTimer();
}

// Returns to the number entry and stops the countdown, which runs on the dialog and would go on
// after the Otp panel is hidden.
void LoginDialogController::OnBack() {
  SetActive(Mobile, true);
  SetActive(Otp, false);
  SetFieldText(InputFieldMobile, "");
  SetInteractable(BtnProceed, true);
  StopCountdown();
}

void LoginDialogController::OnVerify() {
  PlayButtonClick();
  SendMobileRegistration(REQUEST_TYPE::VERIFY_MOBILE, Waiting::Verification,
                         &LoginDialogController::OnOtpVerified, TrimmedOtp());
}

// A verified code leads straight on to registration; a refusal frees waiting_ and leaves the Otp
// panel up for another try.
void LoginDialogController::OnOtpVerified(bool status, std::string_view message) {
  RpcController* rpc = RpcController::Instance.Get();
  if (!status || rpc == nullptr) {
    waiting_ = Waiting::Nothing;
    dialogs::ShowToast(message);
    return;
  }
  // The server's protocol: the OTP becomes the account's PIN, and the client vouches for the number.
  RegisterReqModel request;
  request.UName = "";
  request.LoginId = TrimmedMobile();
  request.MobNo = "";
  request.Email = "";
  request.PIN = TrimmedOtp();
  request.DeviceId = ApplicationManager::GetDeviceId();
  request.DeviceToken = PreferenceManager::GetFcmToken();
  // Moves from Verification to Registration without passing through Nothing, so no tap can start
  // another request between the two calls.
  waiting_ = Waiting::Registration;
  // A refused registration reloads this screen (the reply handler's business), which starts it over.
  rpc->RegisterUser(request, engine::BindWeak(this, &LoginDialogController::OnResponseRegisterUser),
                    engine::BindWeak(this, &LoginDialogController::OnUserConnectFailed));
}

// Saves the login id and PIN of the profile it is given, not the typed ones, and does so before
// the lobby loads. Reached from the registration's reply and from a successful retry.
void LoginDialogController::OnResponseRegisterUser(const UserProfileModel& profile) {
  LoginReqModel login;
  login.LoginId = profile.LoginId;
  login.Pin = profile.Pin;
  PreferenceManager::SaveLoginCred(login);
  engine::App::Current().LoadScreen(Constant::SCENE_LOBBY);
}

// Keeps the returned profile so that Retry can repeat the connection alone. Freeing waiting_ is
// what lets OnRetry pass its guard.
void LoginDialogController::OnUserConnectFailed(const UserProfileModel& profile) {
  // The account exists now; another registration would only be refused.
  waiting_ = Waiting::Nothing;
  unconnected_ = profile;
  SetActive(BtnRetry, true);
}

// Repeats the connection with the kept profile. The button is hidden during the attempt and comes
// back on failure, while success continues as a registration does.
void LoginDialogController::OnRetry() {
  PlayButtonClick();
  ServerManager* server = ServerManager::Instance.Get();
  if (server == nullptr || !unconnected_ || waiting_ != Waiting::Nothing) {
    return;
  }
  waiting_ = Waiting::UserConnect;
  SetActive(BtnRetry, false);
  Ref<LoginDialogController> self(this);
  server->ConnectUser(
      engine::json::AsString(unconnected_->UserId),
      [self] {
        // The lambda may run after the dialog is gone, so both the dialog and its profile are
        // tested before the profile is dereferenced.
        if (LoginDialogController* alive = self.Get(); alive != nullptr && alive->unconnected_) {
          alive->waiting_ = Waiting::Nothing;
          alive->OnResponseRegisterUser(*alive->unconnected_);
        }
      },
      [self] {
        // Outside the test below, so the player hears of the failure even when the dialog is gone.
        dialogs::ShowToast(Constant::MESSAGE_CONNET_USER_FAILED);
        if (LoginDialogController* alive = self.Get()) {
          alive->waiting_ = Waiting::Nothing;
          SetActive(alive->BtnRetry, true);
        }
      });
}

// A non-zero PK_CONTACT_FROM_SERVER picks the stored support address; 0, which is also the default
// when nothing is stored, picks the one given to the constructor.
void LoginDialogController::OnContactUs() {
  engine::storage::PreferenceStore& prefs = engine::storage::Storage::Prefs();
  OpenPage(prefs.GetInt(Constant::PK_CONTACT_FROM_SERVER, 0) != 0
               ? prefs.GetString(Constant::PK_CONTACT_SUPPORT, "")
               : supportChatUrl_);
}

// Plays the click itself, so its callers must not play it as well.
void LoginDialogController::OpenPage(const std::string& url) {
  PlayButtonClick();
  engine::device::UrlOpener::Current().Open(url);
}

void LoginDialogController::InitTimer() {
  const InputField* mobile = InputFieldMobile.Get();
  SetText(TxtOtpSentMsg, "Sent to your mobile number <color=yellow>91" +
                             (mobile != nullptr ? mobile->GetText() : std::string()) + "</color>");
  // An earlier countdown has to end first, or two routines would write the same button and caption
  // in turn.
  StopCountdown();
  countdown_ = StartRoutine(StartValidateTime(kResendSeconds));
}

void LoginDialogController::StopCountdown() {
  if (countdown_) {
    StopRoutine(*countdown_);
    countdown_.reset();
  }
}

// Counts in one-second steps with the button locked: a start of 3 shows 3, 2 and 1 for a second
// each, then unlocks Resend. A start of 0 or below unlocks it at once.
engine::Routine LoginDialogController::StartValidateTime(int TotalSeconds) {
  for (int n = TotalSeconds;; --n) {
    if (n <= 0) {
      SetInteractable(BtnResendOtp, true);
      SetCaption(BtnResendOtp, "Didn\u2019t received OTP? <color=yellow>Resend Now.</color>");
      co_return;
    }
    SetInteractable(BtnResendOtp, false);
    SetCaption(BtnResendOtp,
               "Didn\u2019t received OTP? Resend in <color=yellow>" + std::to_string(n) + "</color> Seconds");
    co_await engine::Seconds(1);
  }
}

std::string LoginDialogController::TrimmedMobile() const {
  return Trimmed(InputFieldMobile);
}

std::string LoginDialogController::TrimmedOtp() const {
  return Trimmed(InputFieldOtp);
}

// The settings are captured by value because the returned function runs later, when the screen is
// built, and may outlive the argument.
engine::App::ScreenBuilder LoginDialogController::Builder(const Settings& settings) {
  return [settings](engine::App&) {
    BuildGoogleLoginController(settings.GoogleWebClientId);
    engine::ui::RectTransform& canvas = AddScreenCanvas(std::string(Constant::SCENE_LOGIN) + "Canvas");
    ui::DialogFrame frame = ui::BuildDialogFrame(
        canvas, {.name = "LoginDialog", .backdrop = engine::Color::Clear(), .panel = false});
    auto& dialog =
        frame.Add<LoginDialogController>(settings.TermsURL, settings.PrivacyURL, settings.SupportChatURL);
    frame.root.Owner().AddComponent<SocialLogin>();

    // Straight on the screen: the panel's side padding keeps long lines off the screen's edges.
    const engine::ui::RectOffset sides{ui::kTheme.panelPadding.left, ui::kTheme.panelPadding.right, 0, 0};
    // The two panels sit in the same body and take turns, so each has its own terms and privacy
    // buttons; Otp starts hidden.
    ui::Column mobile =
        ui::Column::On(engine::ui::CreateUiObject("Mobile", frame.body.Rect()), ui::kTheme.spacing, sides);
    dialog.Mobile = Ref<engine::Object>(&mobile.Rect().Owner());
    mobile.AddImage("ImgMobile", "UI/Login/mobile", ui::kTheme.largeIcon);
    mobile.AddText("TxtMobileTitle", ui::kTheme.onBackground, "Sign in with your mobile number");
    dialog.InputFieldMobile =
        ui::AddInputRow(mobile,
                        {.name = "Mobile", .fieldName = "InputFieldMobile", .placeholder = "Mobile number"})
            .field;
    dialog.BtnProceed = mobile.AddButton("BtnProceed", "Proceed", ui::kTheme.wideButton);
    dialog.TxtTermsMob = mobile.AddText("TxtTermsMob", ui::kTheme.onBackground);
    ui::Row mobileLinks = mobile.AddRow("Links", ui::kTheme.spacing);
    dialog.BtnTermsConditionsMob =
        mobileLinks.AddButton("BtnTermsConditionsMob", "Terms & Conditions", ui::kTheme.linkButton);
    dialog.BtnPrivacyPolicyMob =
        mobileLinks.AddButton("BtnPrivacyPolicyMob", "Privacy Policy", ui::kTheme.linkButton);
    dialog.BtnContactUs = mobile.AddButton("BtnContactUs", "Contact us", ui::kTheme.linkButton);

    ui::Column otp =
        ui::Column::On(engine::ui::CreateUiObject("Otp", frame.body.Rect()), ui::kTheme.spacing, sides);
    dialog.Otp = Ref<engine::Object>(&otp.Rect().Owner());
    otp.AddImage("ImgOtp", "UI/Login/otp", ui::kTheme.largeIcon);
    dialog.TxtOtpSentMsg = otp.AddText("TxtOtpSentMsg", ui::kTheme.onBackground);
    dialog.InputFieldOtp =
        ui::AddInputRow(otp, {.name = "Otp", .fieldName = "InputFieldOtp", .placeholder = "6-digit OTP"})
            .field;
    dialog.BtnVerify = otp.AddButton("BtnVerify", "Verify", ui::kTheme.wideButton);
    dialog.BtnResendOtp = otp.AddButton("BtnResendOtp", "", ui::kTheme.lineButton);
    dialog.BtnRetry = otp.AddButton("BtnRetry", "Retry", ui::kTheme.wideButton);
    // Stays hidden until a registration succeeds but its connection fails.
    SetActive(dialog.BtnRetry, false);
    dialog.BtnOtpBack = otp.AddButton("BtnOtpBack", "Back", ui::kTheme.linkButton);
    dialog.TxtTermsOtp = otp.AddText("TxtTermsOtp", ui::kTheme.onBackground);
    ui::Row otpLinks = otp.AddRow("Links", ui::kTheme.spacing);
    dialog.BtnTermsConditionsOtp =
        otpLinks.AddButton("BtnTermsConditionsOtp", "Terms & Conditions", ui::kTheme.linkButton);
    dialog.BtnPrivacyPolicyOtp =
        otpLinks.AddButton("BtnPrivacyPolicyOtp", "Privacy Policy", ui::kTheme.linkButton);
    otp.Rect().Owner().SetActive(false);

    dialog.TxtAppVersion = frame.body.AddText("TxtAppVersion", ui::kTheme.smallOnBackground);
    // The frame starts inactive: the dialog wakes with its fields set.
    frame.root.Owner().SetActive(true);
  };
}

}  // namespace ludo
