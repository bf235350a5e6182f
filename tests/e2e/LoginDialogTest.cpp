// SPDX-License-Identifier: MIT
// The sign-in screen against the stand-in server: its refusals, its failures and the offline guest.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/net/Reachability.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kNumber = "9988776655";
constexpr std::string_view kRetry = "_LoginCanvas/LoginDialog/Otp/BtnRetry";

class LoginDialogTest : public ClientTest {
 protected:
  // Starts the client without saving a login first, which is why it lands on the sign-in screen
  // rather than in the lobby.
  void OpenSignIn() {
    ASSERT_TRUE(StartServer());
    StartClient();
    ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  }

  // How many "mobileregistration" requests asked to verify an OTP.
  long Verifications() {
    long count = 0;
    for (const standin::testing::ReceivedCall& call : server_.Received()) {
      // The order of the conditions matters: "Data" is looked into only once the method is known
      // to be "mobileregistration". Requests of that method with another VerificationReqType are
      // left out of the count.
      const bool verify = call.method == "OnRequestEvent" &&
                          call.json.value("Method", "") == "mobileregistration" &&
                          call.json["Data"].value("VerificationReqType", "") == "VERIFY_MOBILE";
      count += verify ? 1 : 0;
    }
    return count;
  }
};

TEST_F(LoginDialogTest, AWrongOtpToastsTheServersMessageAndRegistersNothing) {
  OpenSignIn();
  ASSERT_TRUE(EnterMobile(kNumber)) << log_.All();
  EnterOtp("654321");
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Wrong OTP, please try again"; })) << log_.All();
  // Registration must wait for a verified OTP, so a wrong one leaves this count at zero.
  EXPECT_EQ(Received("registeruser"), 0);
  EXPECT_TRUE(harness_.IsActive(kOtpStep));

  // The step stays usable: the right OTP goes through.
  EnterOtp(kSignInOtp);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  // One verification for the wrong OTP and one for the right one.
  EXPECT_EQ(Verifications(), 2);
}

TEST_F(LoginDialogTest, VerifyTappedTwiceSendsOnceUntilItsReply) {
  OpenSignIn();
  ASSERT_TRUE(EnterMobile(kNumber)) << log_.All();
  // Replies are held back so the second tap falls while the first request is still unanswered.
  // EnterOtp already submits the code, so the tap after it is the repeat.
  ASSERT_TRUE(server_.HoldReplies());
  EnterOtp(kSignInOtp);
  harness_.Tap(std::string(kOtpStep) + "/BtnVerify");
  ASSERT_TRUE(server_.WaitForReceived("OnRequestEvent"));
  // Leaves time for a wrongly sent second request to reach the server before the replies are
  // released.
  RunFor(0.5);
  ASSERT_TRUE(server_.ReleaseReplies());
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(Verifications(), 1);
  EXPECT_EQ(Received("registeruser"), 1);
}

TEST_F(LoginDialogTest, AFailedRegistrationForgetsTheSignInButKeepsTheSettings) {
  OpenSignIn();
  // Stored before the registration fails, to show that clearing the sign-in does not clear the
  // settings along with it.
  PreferenceManager::SetFcmToken("push-token-7");
  PreferenceManager::SetVibrationStatus(static_cast<int>(EnableStatus::ENABLE));
  // The contact data comes in after the screen; its value is noted here so the comparison after
  // the failure has something real to match.
  ASSERT_TRUE(RunUntil([] { return PreferenceManager::GetContactUsData().BaseUrl.has_value(); }));
  const std::string contactBase = engine::json::AsString(PreferenceManager::GetContactUsData().BaseUrl);
  ASSERT_TRUE(server_.FailRegistration(true));
  ASSERT_TRUE(EnterMobile(kNumber)) << log_.All();
  EnterOtp(kSignInOtp);
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Registration failed"; })) << log_.All();
  // The toast can show before the screen has started over, so the client runs a little longer
  // before the state is read.
  RunFor(0.1);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
  EXPECT_FALSE(harness_.IsActive(kOtpStep)) << "the screen starts over";
  // The credentials and the profile must both be gone, while the push token, vibration setting and
  // contact data checked next must remain.
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  EXPECT_FALSE(PreferenceManager::GetUserProfile());
  EXPECT_EQ(PreferenceManager::GetFcmToken(), "push-token-7");
  EXPECT_TRUE(PreferenceManager::GetVibrationStatus());
  EXPECT_EQ(PreferenceManager::GetContactUsData().BaseUrl, contactBase);
  // The request carried the push token it kept.
  const std::optional<standin::testing::ReceivedCall> registration =
      server_.WaitForReceived("OnRequestEvent");
  // Without this flag the loop would pass silently if no registration had been received at all.
  bool sawToken = false;
  for (const standin::testing::ReceivedCall& call : server_.Received()) {
    if (call.method == "OnRequestEvent" && call.json.value("Method", "") == "registeruser") {
      // The number typed on the screen travels as LoginId and the OTP as PIN, while MobNo stays
      // empty and Otp is null. The whole object is compared, so any added field fails too.
      EXPECT_EQ(call.json["Data"], (engine::json::Json{{"MobNo", ""},
                                                       {"Email", ""},
                                                       {"LoginId", kNumber},
                                                       {"UName", ""},
                                                       {"PIN", kSignInOtp},
                                                       {"Otp", nullptr},
                                                       {"DeviceId", ApplicationManager::GetDeviceId()},
                                                       {"DeviceToken", "push-token-7"},
                                                       {"ReferralCode", nullptr},
                                                       {"RegisterType", "GOOGLE"},
                                                       {"IsMobileVerified", true}}));
      sawToken = true;
    }
  }
  EXPECT_TRUE(sawToken);
}

TEST_F(LoginDialogTest, RetryAfterAFailedUserConnectReachesTheLobby) {
  OpenSignIn();
  // Just the first connect fails, which lets the retry below succeed.
  ASSERT_TRUE(server_.FailUserConnects(1));
  ASSERT_TRUE(EnterMobile(kNumber)) << log_.All();
  EnterOtp(kSignInOtp);
  ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(kRetry); })) << log_.All();
  EXPECT_EQ(ToastText(), Constant::MESSAGE_CONNET_USER_FAILED);
  EXPECT_FALSE(PreferenceManager::GetLoginCred()) << "no saved login before the user is connected";

  harness_.Tap(kRetry);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_EQ(Received("registeruser"), 1) << "the account exists: it is not made again";
  // The failed connect and the retry make two.
  EXPECT_EQ(Received("ConnectUser"), 2);
  EXPECT_EQ(PreferenceManager::GetLoginCred()->LoginId, kNumber);
}

TEST_F(LoginDialogTest, WithoutANetworkThePlayerGoesOfflineAsTheGuest) {
  OpenSignIn();
  // The screen loads again (a refused registration, a sign-out) after the network went away.
  engine::net::Reachability::SetProbe([] { return false; });
  harness_.LoadScreen(Constant::SCENE_LOGIN);
  // The confirmation dialog is shared, so its title is checked to be sure it is the one about the
  // network.
  ASSERT_TRUE(RunUntil([&] {
    return harness_.IsActive("SharedDialogs/ConfirmationDialog") &&
           harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtTitle") == "No Internet";
  })) << log_.All();
  EXPECT_EQ(harness_.TextOf("SharedDialogs/ConfirmationDialog/MainPanel/TxtMessage"),
            "Please proceed to play offline game!");
  RunFor(0.5);
  harness_.Tap("SharedDialogs/ConfirmationDialog/MainPanel/Buttons/BtnConfirm");
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_TRUE(ApplicationManager::IsOfflineMode());
  // The guest's profile is made without the server: a fixed name, the id "1" and the Guest type,
  // which the lobby strip then shows.
  const std::optional<UserProfileModel> guest = PreferenceManager::GetUserProfile();
  ASSERT_TRUE(guest);
  EXPECT_EQ(guest->UName, "Guest");
  EXPECT_EQ(guest->UserId, "1");
  EXPECT_EQ(guest->userType, UserType::Guest);
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Guest");
}

}  // namespace
}  // namespace ludo::testing
