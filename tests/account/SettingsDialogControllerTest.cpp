// SPDX-License-Identifier: MIT
// The lobby's settings dialog, the PIN change and refer and earn on the headless engine: the remote calls
// through the controller beside a fake hub, the clock virtual.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/ChangePasswordDialogController.h"
#include "account/ReferAndEarnController.h"
#include "account/SettingsDialogController.h"
#include "core/ui/Widgets.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Share.h"
#include "engine/device/UrlOpener.h"
#include "engine/testing/RecordingClipboard.h"
#include "engine/testing/RecordingShare.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo::testing {
namespace {

using engine::audio::SilentAudio;

constexpr std::string_view kSettings = "Canvas/SettingsDialog/MainPanel";
constexpr std::string_view kPinPanel = "Canvas/ChangePasswordDialog/MainPanel";
constexpr std::string_view kRefer = "Canvas/ReferAndEarnDialog/MainPanel";

// At(kSettings, "Chat/Toggle") gives "Canvas/SettingsDialog/MainPanel/Chat/Toggle".
std::string At(std::string_view panel, std::string_view path) {
  return std::string(panel) + "/" + std::string(path);
}

// The dialogs are built once per test on one canvas and kept as plain pointers, which this class
// does not delete. They are null until SetUp has run.
class AccountSettingsTest : public RpcControllerTest {
 protected:
  // The profile is stored before the hub starts and the dialogs are built, so both find a
  // signed-in player.
  void SetUp() override {
    StoreProfile();
    StartRpc();
    Build();
    harness_.Frames(1);
  }
  // Runs after each test, also where no fake was installed. The cache path is a global that the
  // refer and earn test changes, so it is put back here, which works even when that test stops at
  // a failed ASSERT.
  ~AccountSettingsTest() override {
    engine::device::Share::Reset();
    engine::device::UrlOpener::Reset();
    engine::device::Clipboard::Reset();
    ApplicationManager::CachePath = cachePath_;
  }

  void Build() {
    engine::ui::RectTransform& canvas = AddScreenCanvas("Canvas");
    // The PIN dialog comes first because the settings dialog is built with a reference to it.
    pin_ = &BuildChangePasswordDialog(canvas);
    settings_ = &BuildSettingsDialog(canvas, *pin_);
    refer_ = &BuildReferAndEarnDialog(canvas);
  }

  void OpenSettings() {
    settings_->InitDialog();
    harness_.Seconds(0.5);
  }
  // Goes through the link in the settings, the way a player does, so the link is covered too.
  void OpenPinChange() {
    OpenSettings();
    harness_.Tap(At(kSettings, "Links/BtnChangePassword"));
    harness_.Seconds(0.5);
  }

  // Counts over the whole record and not since the last call, so the expected numbers in a test
  // are running totals.
  long Played(SilentAudio::Action action, std::string_view clip) const {
    return std::count_if(audio_.Record().begin(), audio_.Record().end(),
                         [&](const auto& entry) { return entry.action == action && entry.clip == clip; });
  }

  // The order is music, sound, vibration, chat. Comparisons with the toggles must list them the
  // same way.
  static std::vector<bool> Stored() {
    return {PreferenceManager::GetBackgroundAudioStatus(), PreferenceManager::GetAudioStatus(),
            PreferenceManager::GetVibrationStatus(), PreferenceManager::GetChatStatus()};
  }

  ChangePasswordDialogController* pin_ = nullptr;
  SettingsDialogController* settings_ = nullptr;
  ReferAndEarnController* refer_ = nullptr;
  // Read while the fixture is constructed, before a test body can change the path.
  const std::string cachePath_ = ApplicationManager::CachePath;
};

// The toggles show the stored settings and opening stores and plays nothing; a tap stores its flip, the
// music switched at once outside "_Game".
TEST_F(AccountSettingsTest, OpeningShowsTheStoredSettingsAndATapStoresAndSwitchesTheMusic) {
  // A mixed pattern, so that a toggle wired to the wrong setting is likely to show.
  PreferenceManager::SetBackgroundAudioStatus(0);
  PreferenceManager::SetAudioStatus(1);
  PreferenceManager::SetVibrationStatus(1);
  PreferenceManager::SetChatStatus(0);
  const std::size_t sounds = audio_.Record().size();
  OpenSettings();
  EXPECT_EQ(Stored(), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ((std::vector<bool>{IsOn(settings_->ToggleBackgroundSound), IsOn(settings_->ToggleSound),
                               IsOn(settings_->ToggleVibration), IsOn(settings_->ToggleGameChat)}),
            Stored());
  EXPECT_EQ(audio_.Record().size(), sounds) << "opening plays nothing";

  // From off, on, on, off, three taps flip music, chat and vibration. Sound is not touched, which
  // gives on, on, off, on.
  harness_.Tap(At(kSettings, "Music/Toggle"));
  harness_.Tap(At(kSettings, "Chat/Toggle"));
  harness_.Tap(At(kSettings, "Vibration/Toggle"));
  EXPECT_EQ(Stored(), (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(Played(SilentAudio::Action::Play, "BackgroundMusic"), 1);
  harness_.Tap(At(kSettings, "Music/Toggle"));
  EXPECT_EQ(Played(SilentAudio::Action::Stop, "BackgroundMusic"), 1);
  // One click for each of the four taps: music twice, chat and vibration once each.
  EXPECT_EQ(Played(SilentAudio::Action::Play, "ButtonClick"), 4);
}

// The page buttons open the contact data's addresses; opening asks for the game rules.
TEST_F(AccountSettingsTest, OpeningAsksForTheRulesAndThePageButtonsOpenTheContactData) {
  auto& opener = engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
  // Stored before the dialog opens. The contact button uses the Messenger address, not one named
  // after the button.
  PreferenceManager::SetContactUsData(
      R"({"PrivacyPolicyUrl":"https://p.example/privacy","TermsUrl":"https://p.example/terms",)"
      R"("Messenger":"https://m.example/chat"})");
  OpenSettings();
  EXPECT_EQ(SentCount("gamerules"), 1);
  for (const char* button : {"BtnPrivacyPolicy", "BtnTermsAndServices", "BtnContactUs"}) {
    harness_.Tap(At(kSettings, std::string("Links/") + button));
  }
  // The whole list is compared, so a button that opens two pages or the wrong one fails, as does a
  // changed order.
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://p.example/privacy", "https://p.example/terms",
                                                       "https://m.example/chat"}));
}

// Logout leaves nothing stored behind (profile, saved login, settings, PINs) and opens "_Login".
TEST_F(AccountSettingsTest, LogoutDeletesEverythingStoredAndOpensTheSignIn) {
  // Saved first so that there is a login to delete; otherwise the check for a missing one would
  // prove nothing.
  LoginReqModel login;
  login.MobNo = "9876543210";
  login.Pin = std::string(kPin);
  PreferenceManager::SaveLoginCred(login);
  OpenSettings();
  harness_.Tap(At(kSettings, "Links/BtnLogout"));
  harness_.Frames(2);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  EXPECT_FALSE(PreferenceManager::GetDefaultSetting()) << "the first-start defaults are written again later";
  ExpectNoSecretInLog({kPin, kGuid});
}

// The checks come in order on the trimmed PINs; only a form that passes them all is sent, trimmed.
TEST_F(AccountSettingsTest, ThePinChangeChecksTheTrimmedPinsInOrderAndSendsThemTrimmed) {
  struct Case {
    const char* current;
    const char* pin;
    const char* again;
    const char* toast;  // none: sent
  };
  // Each row passes the checks before the one it fails. " 12345" has six characters as typed but
  // five once trimmed, so the length is taken after trimming. " 123456" and "123456 " differ as
  // typed and match once trimmed. The four-digit current PIN shows that the length rule is for the
  // new one. The row that is sent must stay last, as the others expect no call so far.
  const std::vector<Case> cases{
      {"", "123456", "123456", "All fields are mandatory!"},
      {"1234", "   ", "123456", "All fields are mandatory!"},
      {"1234", "123456", "  ", "All fields are mandatory!"},
      {"1234", "12345", "12345", "Pin must be of 6 characters.!"},
      {"1234", "1234567", "1234567", "Pin must be of 6 characters.!"},
      {"1234", " 12345", " 12345", "Pin must be of 6 characters.!"},
      {"1234", "123456", "654321", "Password didn't match!"},
      {" 1234 ", " 123456", "123456 ", nullptr},
  };
  OpenPinChange();
  for (const char* field : {"CurrentPin/InputFieldCurrentPin", "NewPin/InputFieldNewPin",
                            "ReenterNewPin/InputFieldReenterNewPin"}) {
    EXPECT_EQ(harness_.Find(At(kPinPanel, field))->GetComponent<engine::ui::InputField>()->contentType,
              engine::ui::InputField::ContentType::Password)
        << field << " is masked";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + "|" + c.pin + "|" + c.again);
    pin_->InputFieldCurrentPin.Get()->SetText(c.current);
    pin_->InputFieldNewPin.Get()->SetText(c.pin);
    pin_->InputFieldReenterNewPin.Get()->SetText(c.again);
    // Three rows share one toast text and three another, so the count is taken before each tap.
    const long toasts = c.toast ? Toasts(c.toast) : 0;
    harness_.Tap(At(kPinPanel, "BtnOk"));
    harness_.Frames(1);
    if (c.toast) {
      EXPECT_EQ(Toasts(c.toast), toasts + 1);
      EXPECT_EQ(SentCount("pinchange"), 0);
    }
  }
  ASSERT_EQ(SentCount("pinchange"), 1);
  // Compared as whole text: both PINs are trimmed, and the repeated one is not sent.
  EXPECT_EQ(SentCalls().back().data, R"({"UserId":"7","CurrentPin":"1234","NewPin":"123456"})");
}

// A refusal keeps the dialog open with the server's message; success toasts, closes and the saved login
// takes the new PIN.
TEST_F(AccountSettingsTest, APinChangeRefusedStaysOpenAndOneAcceptedClosesWithTheNewPinSaved) {
  // The saved login starts with the old PIN, so the check at the end can tell that the accepted
  // change replaced it.
  LoginReqModel login;
  login.MobNo = "9876543210";
  login.Pin = "1234";
  PreferenceManager::SaveLoginCred(login);
  OpenPinChange();
  pin_->InputFieldCurrentPin.Get()->SetText("1111");
  pin_->InputFieldNewPin.Get()->SetText("246810");
  pin_->InputFieldReenterNewPin.Get()->SetText("246810");
  harness_.Tap(At(kPinPanel, "BtnOk"));
  HideLoader();
  Reply("pinchange", false, "null", "Wrong PIN");
  harness_.Seconds(0.5);
  EXPECT_EQ(Toasts("Wrong PIN"), 1);
  // A refused change must not close the dialog, since the next step taps OK again in the same
  // form.
  EXPECT_TRUE(harness_.IsActive(kPinPanel));
  harness_.Tap(At(kPinPanel, "BtnOk"));
  Reply("pinchange", true, R"({"Pin":"246810","MobNo":"9876543210","UserId":"7"})");
  harness_.Seconds(0.5);
  EXPECT_EQ(Toasts("Password changes successfully!"), 1);
  EXPECT_FALSE(harness_.IsActive(kPinPanel));
  // The saved login goes from "1234" to "246810", so a later sign-in from it uses the new PIN.
  EXPECT_EQ(PreferenceManager::GetLoginCred()->Pin, "246810");
  pin_->InitDialog(false);
  harness_.Seconds(0.5);
  EXPECT_EQ(harness_.TextOf(At(kPinPanel, "NewPin/InputFieldNewPin")), "") << "a reopening starts empty";
}

// Refer and earn: the texts, the earnings in their shortest form, copy and invite.
TEST_F(AccountSettingsTest, ReferAndEarnShowsTheCodeAndEarningsCopiesAndInvites) {
  auto& clipboard =
      engine::device::Clipboard::Install(std::make_unique<engine::testing::RecordingClipboard>());
  auto& share = engine::device::Share::Install(std::make_unique<engine::testing::RecordingShare>());
  // Points the cache at the test's own folder; the fixture's destructor puts the old path back.
  ApplicationManager::CachePath = folder_.Path().string();
  PreferenceManager::SetContactUsData(
      R"({"BrandName":"Pelmora","ShareLink":"https://get.example/ludo","WinSignup":"Win Rs.5/- for each sign up"})");
  // The amounts are doubles, and the label drops what is not needed: 12.5 stays "12.5", while
  // 100.0 becomes "100" and 0.0 becomes "0".
  for (auto [earned, shown] : {std::pair{12.5, "12.5"}, std::pair{0.0, "0"}, std::pair{100.0, "100"}}) {
    SCOPED_TRACE(shown);
    UserProfileModel profile;
    profile.UserId = "7";
    profile.RefferCode = "ASHA77";
    profile.ReferEarned = earned;
    PreferenceManager::SetUserProfile(engine::json::Write(profile));
    refer_->InitDialog();
    harness_.Seconds(0.5);
    EXPECT_EQ(harness_.TextOf(At(kRefer, "Earned/TxtMoneyEarned")), shown);
    // Closed in each round, so the next opening has to read the newly stored profile.
    refer_->HideDialog();
    harness_.Seconds(0.5);
  }
  refer_->InitDialog();
  harness_.Seconds(0.5);
  EXPECT_EQ(harness_.TextOf(At(kRefer, "Code/TxtReferralCode")), "ASHA77");
  EXPECT_EQ(harness_.TextOf(At(kRefer, "TxtSignupWin")), "Win Rs.5/- for each sign up");
  harness_.Tap(At(kRefer, "Code/BtnCopy"));
  EXPECT_EQ(clipboard.Copied(), std::vector<std::string>{"ASHA77"});
  EXPECT_TRUE(harness_.IsActive(At(kRefer, "Code/BtnCopy/ToolTip")));
  // The copy hint takes itself away. The clock is virtual, so these 2.5 seconds are not really
  // waited.
  harness_.Seconds(2.5);
  EXPECT_FALSE(harness_.IsActive(At(kRefer, "Code/BtnCopy/ToolTip")));
  harness_.Tap(At(kRefer, "BtnInvite"));
  // Stops the test before element 0 is read from an empty list.
  ASSERT_EQ(share.Shared().size(), 1u);
  // The subject ends in BrandName from the contact data, and the text is ShareLink, a space and
  // the player's code.
  EXPECT_EQ(share.Shared()[0].subject, "Let's Play Pelmora");
  EXPECT_EQ(share.Shared()[0].text, "https://get.example/ludo ASHA77");
}

}  // namespace
}  // namespace ludo::testing
