// SPDX-License-Identifier: MIT
// The Google sign-in over a fake account provider and over the desktop's, which has none; the social
// sign-in's entry point and its hide-or-show callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/GoogleLoginController.h"
#include "account/SocialLogin.h"
#include "engine/device/AccountSignIn.h"
#include "engine/scene/Object.h"
#include "engine/testing/FakeAccountSignIn.h"
#include "engine/testing/Harness.h"

namespace ludo {
namespace {

using engine::device::SignInMode;
using engine::device::SignInResult;
using Strings = std::vector<std::string>;

// Checks how the Google sign-in controller turns its calls into provider requests and the
// provider's answers into callbacks and message lines. A test either leaves the desktop's provider
// in place or installs a fake one, which holds each request until the test finishes it. The last
// test covers the social sign-in, whose login calls neither callback and whose static hide-or-show
// handler changes the application's time scale.
class GoogleLoginControllerTest : public ::testing::Test {
 protected:
  // An installed provider is static state that outlives a test; without the reset the next test
  // would run on the fake one.
  ~GoogleLoginControllerTest() override { engine::device::AccountSignIn::Reset(); }

  GoogleLoginController& Controller() {
    BuildGoogleLoginController("web-client-7");
    return *GoogleLoginController::Instance.Get();
  }

  engine::testing::Harness harness_;
};

TEST_F(GoogleLoginControllerTest, TheDesktopHasNoProviderSoASignInFailsAtOnce) {
  GoogleLoginController& google = Controller();
  bool signedIn = false;
  google.OnSignIn([&signedIn](const engine::device::SignInAccount&) { signedIn = true; });
  EXPECT_FALSE(signedIn);
  // No frame has run, so the refusal arrives inside the OnSignIn call, and the success callback
  // stays uncalled.
  EXPECT_EQ(google.messages,
            (Strings{"Calling SignIn", "Got Error: Unavailable no account provider on this platform"}));
}

TEST_F(GoogleLoginControllerTest, EachRoadAsksTheProviderAsItShouldAndReportsTheOutcome) {
  auto& provider =
      engine::device::AccountSignIn::Install(std::make_unique<engine::testing::FakeAccountSignIn>());
  GoogleLoginController& google = Controller();
  std::vector<std::string> welcomed;
  // This is the one road of the three that is given a callback here.
  google.OnSignIn(
      [&welcomed](const engine::device::SignInAccount& account) { welcomed.push_back(account.email); });
  google.OnSignInSilently();
  google.OnGamesSignIn();
  // All three requests stay held at once; a new one does not replace those before it.
  ASSERT_EQ(provider.Requests().size(), 3u);
  for (const auto& request : provider.Requests()) {
    EXPECT_EQ(request.configuration.webClientId, "web-client-7");
    EXPECT_TRUE(request.configuration.requestEmail && request.configuration.requestIdToken &&
                request.configuration.requestProfile);
  }
  EXPECT_EQ(provider.Requests()[0].mode, SignInMode::Interactive);
  EXPECT_EQ(provider.Requests()[1].mode, SignInMode::Silent);
  // The silent and the games road are told apart by this flag, which must not carry over from one
  // request to another.
  EXPECT_FALSE(provider.Requests()[1].configuration.useGameSignIn);
  EXPECT_TRUE(provider.Requests()[2].configuration.useGameSignIn);

  SignInResult success;
  success.status = SignInResult::Status::Success;
  success.account = {"Asha", "asha@example.in", "token"};
  SignInResult canceled;
  canceled.status = SignInResult::Status::Canceled;
  SignInResult broken;
  // The status keeps its default and just the text is set; such a result is reported as an
  // unexpected exception.
  broken.errorText = "socket closed";
  ASSERT_TRUE(provider.Finish(success));
  ASSERT_TRUE(provider.Finish(canceled));
  // Its message is the sixth, after three calls and two outcomes, so it pushes "Calling SignIn"
  // out of the list.
  ASSERT_TRUE(provider.Finish(broken));
  // One entry for three answers: neither the canceled nor the broken result calls back.
  EXPECT_EQ(welcomed, Strings{"asha@example.in"});
  // Five lines at most: the oldest went.
  EXPECT_EQ(google.messages, (Strings{"Calling SignIn Silently", "Calling Games SignIn", "Welcome: Asha!",
                                      "Canceled", "Got Unexpected Exception?!?socket closed"}));

  bool loggedOut = false;
  google.OnSignOut([&loggedOut] { loggedOut = true; });
  google.OnDisconnect();
  // Signing out calls back within the call, without waiting for a frame.
  EXPECT_TRUE(loggedOut);
  EXPECT_EQ(provider.SignOuts(), 1);
  EXPECT_EQ(provider.Disconnects(), 1);
  EXPECT_EQ(google.messages.back(), "Calling Disconnect");
}

TEST_F(GoogleLoginControllerTest, AnAnswerAfterTheControllerWentReachesNothing) {
  auto& provider =
      engine::device::AccountSignIn::Install(std::make_unique<engine::testing::FakeAccountSignIn>());
  Controller().OnSignIn(
      [](const engine::device::SignInAccount&) { ADD_FAILURE() << "called after it went"; });
  Controller().Owner().Destroy();
  harness_.Frames(1);
  SignInResult success;
  success.status = SignInResult::Status::Success;
  // The provider still held the request and could answer it; what must not happen is the callback,
  // which would fail the test.
  EXPECT_TRUE(provider.Finish(success));
}

TEST_F(GoogleLoginControllerTest, TheSocialSignInStartsNothingAndItsCallbackSetsTheTimeScale) {
  auto& social = engine::Object::Create("SocialLogin").AddComponent<SocialLogin>();
  bool called = false;
  social.FacebookLogin([&called](const FbUserProfileModel&) { called = true; },
                       [&called](const FbUserProfileModel&) { called = true; });
  // Both callbacks set the same flag, so this rules out a success and a failure alike.
  EXPECT_FALSE(called);
  EXPECT_EQ(social.readPermissions, Strings{"email"});
  // The argument tells whether the game is shown: false stops scaled time with a scale of 0, true
  // sets it back to 1.
  SocialLogin::OnHideUnity(false);
  EXPECT_EQ(harness_.App().Clock().TimeScale(), 0);
  SocialLogin::OnHideUnity(true);
  EXPECT_EQ(harness_.App().Clock().TimeScale(), 1);
}

}  // namespace
}  // namespace ludo
