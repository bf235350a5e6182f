// SPDX-License-Identifier: MIT
// The sign-in screen on the headless engine: the remote calls through the controller beside a fake hub,
// the URL opener recorded, the clock virtual.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginDialogController.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/startup/Versions.h"
#include "engine/device/UrlOpener.h"
#include "engine/storage/Storage.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

// The two steps are sibling branches, Mobile and Otp, under one dialog; the tests tell which step
// shows by which branch is active.
constexpr std::string_view kDialog = "_LoginCanvas/LoginDialog";
constexpr std::string_view kMobileField = "_LoginCanvas/LoginDialog/Mobile/Mobile/InputFieldMobile";
constexpr std::string_view kProceed = "_LoginCanvas/LoginDialog/Mobile/BtnProceed";
constexpr std::string_view kOtpField = "_LoginCanvas/LoginDialog/Otp/Otp/InputFieldOtp";
constexpr std::string_view kVerify = "_LoginCanvas/LoginDialog/Otp/BtnVerify";
constexpr std::string_view kResend = "_LoginCanvas/LoginDialog/Otp/BtnResendOtp";
constexpr std::string_view kBack = "_LoginCanvas/LoginDialog/Otp/BtnOtpBack";

// Drives the dialog through its two steps. OpenSignIn starts the remote layer and builds the
// screen, ToOtpStep types a number and plays the hub's answer, and the tests then read texts,
// toasts, sent calls and opened addresses. Nothing moves by itself: time passes only through the
// harness, and a reply arrives only when a test calls Reply.
class LoginDialogControllerTest : public RpcControllerTest {
 protected:
  // The addresses have to be set before BuildSignIn, which hands settings_ to the builder.
  LoginDialogControllerTest() {
    settings_.TermsURL = "https://pages.example/terms-and-conditions/";
    settings_.PrivacyURL = "https://pages.example/privacy-policy/";
    settings_.SupportChatURL = "https://chat.example/support";
  }
  // The opener is installed through static functions and outlives the fixture unless it is reset
  // here.
  ~LoginDialogControllerTest() override { engine::device::UrlOpener::Reset(); }

  // The screen built over the splash, as a load of "_Login" builds it (the fixture's "_Login" is empty).
  void BuildSignIn() {
    LoginDialogController::Builder(settings_)(harness_.App());
    harness_.Frames(1);
  }
  // The remote layer starts before the screen. A test that needs a different state between the two
  // steps calls them separately, as the one without a network does.
  void OpenSignIn() {
    StartRpc();
    BuildSignIn();
  }

  // The number typed and Proceed's OTP request answered: the OTP step shows.
  void ReachOtpStep(std::string_view number = "9876543210") {
    OpenSignIn();
    ToOtpStep(number);
  }
  // Needs the mobile step showing and a number that passes validation, since Proceed must send for
  // the reply to have a call to answer. A failed ASSERT leaves only this helper, not the calling
  // test.
  void ToOtpStep(std::string_view number) {
    harness_.Type(kMobileField, number);
    harness_.Tap(kProceed);
    Reply("mobileregistration", true, "null", "OTP sent");
    harness_.Frames(1);
    ASSERT_TRUE(harness_.IsActive("_LoginCanvas/LoginDialog/Otp"));
  }

  // Reads the button's own flag without tapping, so it sends nothing and does not notice a dialog
  // lying over the button. A missing object counts as not tappable.
  bool Tappable(std::string_view path) {
    engine::Object* object = harness_.Find(path);
    return object != nullptr && object->GetComponent<engine::ui::Button>()->Interactable();
  }

  // The audio record grows over the whole test, so callers compare the count before and after a
  // tap.
  long Clicks() const {
    return std::count_if(audio_.Record().begin(), audio_.Record().end(), [](const auto& entry) {
      return entry.action == engine::audio::SilentAudio::Action::Play && entry.clip == "ButtonClick";
    });
  }

  // Initialised before the constructor body, so the recorder is in place before a test builds the
  // screen. Install takes ownership, and the reference stays for reading what was opened.
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(LoginDialogControllerTest, ArrivalClearsTheSignInOnlyAndShowsTheVersionAndTerms) {
  // Everything is stored before the screen opens, so the checks show what arrival removes, the
  // profile and credentials, and what it keeps, the push token. The notice flag starts false to
  // make its change visible.
  StoreProfile();
  LoginReqModel login;
  login.LoginId = "9000000001";
  login.Pin = std::string(kPin);
  PreferenceManager::SaveLoginCred(login);
  PreferenceManager::SetFcmToken("push-token");
  Constant::IsShowNotice = false;
  OpenSignIn();
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  EXPECT_EQ(PreferenceManager::GetFcmToken(), "push-token");
  EXPECT_TRUE(Constant::IsShowNotice);
  EXPECT_EQ(harness_.TextOf(std::string(kDialog) + "/TxtAppVersion"), "Version " + ApplicationVersion());
  EXPECT_EQ(harness_.TextOf(std::string(kDialog) + "/Mobile/TxtTermsMob"),
            "By clicking on proceed, you agree to the Terms & Conditions and Privacy policy.");
  EXPECT_TRUE(harness_.IsActive(std::string(kDialog) + "/Mobile"));
  EXPECT_FALSE(harness_.IsActive(std::string(kDialog) + "/Otp"));
}

TEST_F(LoginDialogControllerTest, TheNumberAndTheOtpCountCharactersAfterTrimming) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const std::vector<Case> numbers{{"9876543210", true}, {"  9876543210 ", true},
                                  {"987654321", false}, {"98765432101", false},
                                  {"", false},          {"98765 43210", false}};
  OpenSignIn();
  // Each entry is checked as it is typed. "  9876543210 " has 13 characters but 10 after trimming,
  // so it passes; "98765 43210" keeps its inner space, counts 11 and fails.
  for (const Case& c : numbers) {
    SCOPED_TRACE(std::string(c.text));
    // Toasts accumulate over the loop, so each round compares with its own starting count.
    const long before = Toasts("Invalid Mobile No.");
    harness_.Type(kMobileField, c.text);
    EXPECT_EQ(Tappable(kProceed), c.valid);
    EXPECT_EQ(Toasts("Invalid Mobile No."), before + (c.valid ? 0 : 1));
  }
  // Six characters, not six bytes: Devanagari digits count one each.
  const std::vector<Case> otps{{"123456", true}, {" 123456  ", true},
                               {"12345", false}, {"1234567", false},
                               {"", false},      {"\u0967\u0968\u0969\u096A\u096B\u096C", true}};
  // The loop left an invalid number in the field, so a valid one is typed again before Proceed.
  ToOtpStep("9876543210");
  // The last case is 18 bytes in UTF-8, three for each digit, and would fail a length check on
  // bytes.
  for (const Case& c : otps) {
    SCOPED_TRACE(std::string(c.text));
    const long before = Toasts("Invalid OTP");
    harness_.Type(kOtpField, c.text);
    EXPECT_EQ(Tappable(kVerify), c.valid);
    EXPECT_EQ(Toasts("Invalid OTP"), before + (c.valid ? 0 : 1));
  }
}

TEST_F(LoginDialogControllerTest, ProceedSendsTheTrimmedNumberOnceAndRefusesAShortOne) {
  OpenSignIn();
  // Proceed is enabled on an untouched field, so the check at the tap has to refuse it. Its toast
  // differs from the one shown while typing.
  harness_.Tap(kProceed);
  EXPECT_EQ(Toasts("Please enter a valid mobile no."), 1) << "an empty field";
  harness_.Type(kMobileField, " 9876543210 ");
  harness_.Tap(kProceed);
  harness_.Tap(kProceed);
  harness_.Frames(1);
  ASSERT_EQ(SentCount("mobileregistration"), 1) << "a second tap waits for the reply";
  // The spaces around the typed number are gone, and Otp goes out empty because this request only
  // asks for a code.
  EXPECT_NE(SentCalls().back().data.find(
                R"("VerificationReqType":"RETRIEVE_OTP","MobileNo":"9876543210","Otp":"")"),
            std::string::npos)
      << SentCalls().back().data;

  // A refusal has to release the guard against double taps too, or the user could not try again.
  Reply("mobileregistration", false, "null", "Number blocked");
  harness_.Frames(1);
  EXPECT_EQ(Toasts("Number blocked"), 1);
  EXPECT_TRUE(harness_.IsActive(std::string(kDialog) + "/Mobile")) << "the step stays";
  harness_.Tap(kProceed);
  harness_.Frames(1);
  EXPECT_EQ(SentCount("mobileregistration"), 2) << "after the reply Proceed sends again";
}

TEST_F(LoginDialogControllerTest, TheResendCountdownRunsSixtyToOneThenOffersTheResend) {
  ReachOtpStep(" 9876543210");
  EXPECT_EQ(harness_.TextOf("_LoginCanvas/LoginDialog/Otp/TxtOtpSentMsg"),
            "Sent to your mobile number 91 9876543210");
  EXPECT_EQ(harness_.TextOf(kResend), "Didn\u2019t received OTP? Resend in 60 Seconds");
  EXPECT_FALSE(Tappable(kResend));
  // 60 less 59 leaves 1. The next second goes straight to the offer, so a zero is never shown
  // here.
  harness_.Seconds(59);
  EXPECT_EQ(harness_.TextOf(kResend), "Didn\u2019t received OTP? Resend in 1 Seconds");
  EXPECT_FALSE(Tappable(kResend));
  harness_.Seconds(1);
  EXPECT_EQ(harness_.TextOf(kResend), "Didn\u2019t received OTP? Resend Now.");
  ASSERT_TRUE(Tappable(kResend));

  // The first tap sends and the second is ignored until the reply, so the total rises from
  // Proceed's one call to two.
  harness_.Tap(kResend);
  harness_.Tap(kResend);
  harness_.Frames(1);
  EXPECT_EQ(SentCount("mobileregistration"), 2) << "Proceed's and one resend";
  // The countdown starts again on the successful reply.
  Reply("mobileregistration", true, "null", "OTP sent");
  harness_.Frames(1);
  EXPECT_EQ(harness_.TextOf(kResend), "Didn\u2019t received OTP? Resend in 60 Seconds");
}

TEST_F(LoginDialogControllerTest, BackStopsTheCountdownAndEmptiesTheNumber) {
  ReachOtpStep();
  harness_.Type(kOtpField, "123456");
  // Ten seconds bring the text to 50. The 60 seconds after Back would finish a countdown still
  // running, so the unchanged 50 shows that it stopped.
  harness_.Seconds(10);
  harness_.Tap(kBack);
  EXPECT_TRUE(harness_.IsActive(std::string(kDialog) + "/Mobile"));
  EXPECT_FALSE(harness_.IsActive(std::string(kDialog) + "/Otp"));
  EXPECT_EQ(harness_.TextOf(kMobileField), "");
  // Emptying by Back leaves Proceed enabled, whereas typing an empty text disables it.
  EXPECT_TRUE(Tappable(kProceed));
  harness_.Seconds(60);
  EXPECT_EQ(harness_.TextOf(kResend), "Didn\u2019t received OTP? Resend in 50 Seconds") << "stopped";
  EXPECT_EQ(harness_.TextOf(kOtpField), "123456") << "the OTP field keeps its text";

  harness_.Type(kMobileField, "9876543210");
  harness_.Tap(kProceed);
  Reply("mobileregistration", true, "null", "OTP sent");
  harness_.Frames(1);
  EXPECT_EQ(harness_.TextOf(kResend), "Didn\u2019t received OTP? Resend in 60 Seconds")
      << "a fresh countdown";
}

TEST_F(LoginDialogControllerTest, TheLinksOpenTheirAddresses) {
  // The flag picks the contact address: 0 opens the one from the settings, while 1 and 2 open the
  // stored one. The terms and privacy links use the settings.
  struct Case {
    std::string_view button;
    int contactFromServer;
    std::string_view opened;
  };
  const std::vector<Case> cases{
      {"Mobile/Links/BtnTermsConditionsMob", 0, "https://pages.example/terms-and-conditions/"},
      {"Mobile/Links/BtnPrivacyPolicyMob", 0, "https://pages.example/privacy-policy/"},
      {"Mobile/BtnContactUs", 0, "https://chat.example/support"},
      {"Mobile/BtnContactUs", 1, "https://server.example/contact"},
      {"Mobile/BtnContactUs", 2, "https://server.example/contact"},
  };
  engine::storage::Storage::Prefs().SetString(Constant::PK_CONTACT_SUPPORT, "https://server.example/contact");
  OpenSignIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.contactFromServer));
    // The flag changes while the screen is already open and the next tap follows it, so it has to
    // be read at the tap and not when the screen is built.
    engine::storage::Storage::Prefs().SetInt(Constant::PK_CONTACT_FROM_SERVER, c.contactFromServer);
    const long clicks = Clicks();
    harness_.Tap(std::string(kDialog) + "/" + std::string(c.button));
    // Stops the test before back() is called on an empty list, which would be undefined behaviour.
    ASSERT_FALSE(opener_.Opened().empty());
    EXPECT_EQ(opener_.Opened().back(), c.opened);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
  // The OTP step has link buttons of its own, so they are tapped separately.
  ToOtpStep("9876543210");
  harness_.Tap(std::string(kDialog) + "/Otp/Links/BtnTermsConditionsOtp");
  EXPECT_EQ(opener_.Opened().back(), "https://pages.example/terms-and-conditions/");
  harness_.Tap(std::string(kDialog) + "/Otp/Links/BtnPrivacyPolicyOtp");
  EXPECT_EQ(opener_.Opened().back(), "https://pages.example/privacy-policy/");
}

TEST_F(LoginDialogControllerTest, WithoutANetworkNoKeepsTheSignInUsable) {
  StartRpc();
  // Set after StartRpc and before the screen is built, so the connection starts normally and the
  // sign-in screen is what meets the lost network.
  reachable_ = false;
  BuildSignIn();
  harness_.Frames(40);
  ASSERT_TRUE(harness_.IsActive("SharedDialogs/ConfirmationDialog"));
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog")) << "nothing covers the choice";
  // Declining must leave the sign-in showing, without switching to offline mode, and the number
  // field still working.
  harness_.Tap("SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnCancel");
  harness_.Seconds(1);
  EXPECT_TRUE(harness_.IsActive(kDialog));
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
  harness_.Type(kMobileField, "9876543210");
  EXPECT_TRUE(Tappable(kProceed));
}

}  // namespace
}  // namespace ludo::testing
