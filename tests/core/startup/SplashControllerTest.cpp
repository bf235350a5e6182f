// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/PreferenceManager.h"
#include "core/startup/SplashController.h"
#include "core/startup/Versions.h"
#include "tests/core/startup/StartupFixture.h"

namespace ludo {
namespace {

using testing::Startup;

// Plays the server's part for the splash screen, from the start-up check through the version or
// maintenance decision to the connect, the login and the next screen. The splash's requests pile
// up in checks, connects and logins; a test answers the latest by calling its kept callback, and
// the sizes of those lists show whether the splash asked again, moved on or waited. The steps have
// to be answered in that order, since each answer triggers the next request. Single scenarios use
// this class as their fixture, while table tests build a new Startup per case, whose destructor
// clears the static hooks before the next one.
class SplashControllerTest : public ::testing::Test, public Startup {};

TEST_F(SplashControllerTest, StartsWithTheVersionTextAndTheCheckWhenTheNetworkIsUp) {
  StartSplash();
  EXPECT_EQ(harness.TextOf("SplashCanvas/TxtAppVersion"), "Version " + ApplicationVersion());
  EXPECT_EQ(checks.size(), 1u);
  EXPECT_TRUE(PreferenceManager::GetDefaultSetting()) << "first-start settings written";
  EXPECT_FALSE(harness.IsActive("SplashCanvas/Footer"));
}

// An update needs both the Android platform, in either letter case, and a server number strictly
// above 1.0. "1.01" reads as 1.01 and updates; "1.00" is equal, "0.10" is lower, and "1.1b" and
// the empty text are not numbers, so those four go on to connect. iOS and Linux connect even at
// 2.0.
TEST(SplashControllerCasesTest, TheVersionDecisionUpdatesOnlyANewerAndroidVersion) {
  // The application is version 1.0 ("1.0.0" read by its first two parts).
  const struct {
    const char* platform;
    const char* server;
    bool updates;
  } cases[] = {
      {"Android", "1.0", false}, {"Android", "1.00", false}, {"Android", "0.10", false},
      {"Android", "0.9", false}, {"Android", "", false},     {"Android", "1.1b", false},
      {"Android", "1.1", true},  {"Android", "1.01", true},  {"android", "10", true},
      {"iOS", "2.0", false},     {"Linux", "2.0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.server);
    Startup fresh;
    // Has to come before StartSplash: the registered screen builder hands the settings on when the
    // screen is loaded.
    fresh.settings.PlatformName = c.platform;
    fresh.StartSplash();
    fresh.AnswerCheck(Startup::Reply(c.server));
    EXPECT_EQ(fresh.harness.IsActive(Startup::kUpdateDialog), c.updates);
    // The two outcomes exclude each other. "1.1" opens the dialog and sends one HTTP request
    // without a tap, but makes no connect; "0.9" connects and sends nothing over HTTP.
    EXPECT_EQ(fresh.connects.size(), c.updates ? 0u : 1u);
    EXPECT_EQ(fresh.http.Requests().size(), c.updates ? 1u : 0u);
  }
}

TEST(SplashControllerCasesTest, TheReplySetsFunModeAndTheSupportContactAndTheFooterFollowsIt) {
  for (const bool fun : {true, false}) {
    SCOPED_TRACE(fun);
    Startup fresh;
    fresh.StartSplash();
    MaintenanceUpdateModel reply = Startup::Reply("1.0");
    reply.ActiveAppVersion->IsFun = fun;
    reply.ActiveAppVersion->IsContactFromServer = true;
    reply.ActiveAppVersion->ContactSupport = "https://wa.me/911234567890";
    fresh.AnswerCheck(reply);
    // IsFun is a static that outlives the screen. The Startup destructor sets it back to false, so
    // the first case's true does not reach the second.
    EXPECT_EQ(Constant::IsFun, fun);
    EXPECT_EQ(fresh.harness.IsActive("SplashCanvas/Footer"), !fun);
    EXPECT_EQ(engine::storage::Storage::Prefs().GetInt(Constant::PK_CONTACT_FROM_SERVER), 1);
    EXPECT_EQ(engine::storage::Storage::Prefs().GetString(Constant::PK_CONTACT_SUPPORT),
              "https://wa.me/911234567890");
  }
}

// A notice holds the application only when it is forceful and the application is not above the
// server's version. At 1.0 against "0.9" it may connect; against "1.0" (equal) and "1.5" it is
// held.
TEST(SplashControllerCasesTest, TheMaintenanceNoticeEitherHoldsTheApplicationOrLetsItConnect) {
  const struct {
    bool forceful;
    const char* server;
    bool holds;
  } cases[] = {
      {true, "0.9", false},  // the application is above the updated version
      {true, "1.0", true},
      {true, "1.5", true},
      {false, "2.0", false},  // not forceful: connects, even past a newer version
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.server) + (c.forceful ? " forceful" : ""));
    Startup fresh;
    fresh.StartSplash();
    fresh.AnswerCheck(Startup::Reply(c.server, Startup::Notice(c.forceful)));
    // The dialog opens with an animation, so its texts and button are used only after that has
    // ended.
    fresh.harness.Seconds(Startup::kAnimationSeconds);
    ASSERT_TRUE(fresh.harness.IsActive(Startup::kInfoDialog));
    EXPECT_EQ(fresh.harness.TextOf(std::string(Startup::kInfoDialog) + "/MainPanel/TxtTitle"), "Maintenance");
    EXPECT_EQ(fresh.harness.TextOf(std::string(Startup::kInfoDialog) + "/MainPanel/TxtMessage"),
              "Back at 6 pm");
    EXPECT_EQ(fresh.harness.TextOf(Startup::kInfoButton), "OK");
    EXPECT_FALSE(fresh.harness.IsActive(std::string(Startup::kInfoDialog) + "/MainPanel/ImgIcon"));
    EXPECT_TRUE(fresh.connects.empty()) << "nothing before OK";

    fresh.harness.Tap(Startup::kInfoButton);
    fresh.harness.Seconds(Startup::kAnimationSeconds);
    // OK on a holding notice sends a second check and no connect. OK on the other kind connects on
    // the strength of the first reply, so the count of checks stays at 1.
    EXPECT_EQ(fresh.checks.size(), c.holds ? 2u : 1u);
    EXPECT_EQ(fresh.connects.size(), c.holds ? 0u : 1u);
    EXPECT_FALSE(fresh.harness.IsActive(Startup::kUpdateDialog)) << "no version decision after a notice";
    if (c.holds) {
      // While the back office reports maintenance, the notice comes back.
      fresh.AnswerCheck(Startup::Reply(c.server, Startup::Notice(c.forceful)));
      fresh.harness.Seconds(Startup::kAnimationSeconds);
      EXPECT_TRUE(fresh.harness.IsActive(Startup::kInfoDialog));
      // OK is not tapped this time: a reply without a notice connects by itself, even though the
      // dialog was still showing.
      fresh.AnswerCheck(Startup::Reply("1.0"));
      EXPECT_EQ(fresh.connects.size(), 1u) << "maintenance over";
    }
  }
}

TEST_F(SplashControllerTest, WithTheNetworkUpAFailedCheckIsRetriedEveryFiveSecondsUnderTheLoader) {
  StartSplash();
  checks.back().failure("502 Bad Gateway");
  harness.Frames(1);
  EXPECT_EQ(Loader(), "Connecting");
  // Stops 0.1 s short of the retry, then the next step goes 0.1 s past it. The margin leaves room
  // for the frame already run since the failure.
  harness.Seconds(SplashController::kRetrySeconds - 0.1);
  EXPECT_EQ(checks.size(), 1u);
  harness.Seconds(0.2);
  ASSERT_EQ(checks.size(), 2u);
  checks.back().failure("timed out");
  harness.Seconds(SplashController::kRetrySeconds + 0.1);
  ASSERT_EQ(checks.size(), 3u);
  AnswerCheck(Startup::Reply("1.0"));
  EXPECT_EQ(Loader(), "") << "hidden once the check answers";
  EXPECT_EQ(connects.size(), 1u);
  // Two whole retry periods pass, so a timer left over from the earlier failures would show up as
  // a fourth check.
  harness.Seconds(SplashController::kRetrySeconds * 2);
  EXPECT_EQ(checks.size(), 3u) << "no retry after a good reply";
}

TEST(SplashControllerCasesTest, ReplyWithoutVersionDataIsAFailedCheck) {
  // The reply keeps its forceful notice but loses its version data. The notice must not be shown
  // then, because the reply as a whole counts as failed.
  MaintenanceUpdateModel withoutVersion = Startup::Reply("1.0", Startup::Notice(true));
  withoutVersion.ActiveAppVersion.reset();
  // The second case is an empty optional: the success callback runs, but with no model in it.
  for (const std::optional<MaintenanceUpdateModel>& reply :
       {std::optional<MaintenanceUpdateModel>(withoutVersion), std::optional<MaintenanceUpdateModel>()}) {
    Startup fresh;
    fresh.StartSplash();
    fresh.AnswerCheck(reply);
    fresh.harness.Seconds(Startup::kAnimationSeconds);
    EXPECT_FALSE(fresh.harness.IsActive(Startup::kInfoDialog));
    EXPECT_TRUE(fresh.connects.empty());
    // With the animation time this makes 5.5 s since the reply, enough for one retry. That retry
    // stays unanswered, so no third check follows.
    fresh.harness.Seconds(SplashController::kRetrySeconds);
    EXPECT_EQ(fresh.checks.size(), 2u) << "retried like a failure";
  }
}

TEST_F(SplashControllerTest, WithoutANetworkTheCheckWaitsForItsReturn) {
  // Set before the start, because the splash decides in its first frame whether it can check.
  reachable = false;
  StartSplash();
  EXPECT_TRUE(checks.empty());
  StartupLink::InternetStateChange.Raise(false);
  harness.Frames(1);
  EXPECT_EQ(Loader(), "Connecting");
  harness.Seconds(SplashController::kRetrySeconds * 2);
  EXPECT_TRUE(checks.empty());
  reachable = true;
  // The report starts the check within Raise itself; no frame has to run before it is counted.
  StartupLink::InternetStateChange.Raise(true);
  ASSERT_EQ(checks.size(), 1u);
  // Reports while the check is out start no second one.
  StartupLink::ReconnectedToServer.Raise();
  StartupLink::InternetStateChange.Raise(true);
  EXPECT_EQ(checks.size(), 1u);
  // The network goes down before the failure is reported, so this failure must not lead to the
  // timed retry that follows one with the network up.
  reachable = false;
  checks.back().failure("no route");
  harness.Seconds(SplashController::kRetrySeconds * 2);
  EXPECT_EQ(checks.size(), 1u) << "no retry while the network is down";
  // The probe still answers false here. The reconnect event alone is enough to start a check.
  StartupLink::ReconnectedToServer.Raise();
  EXPECT_EQ(checks.size(), 2u);
}

TEST_F(SplashControllerTest, AFailedConnectShowsTheToastAndTheNextReconnectStartsOver) {
  StartSplash();
  AnswerCheck(Startup::Reply("1.0"));
  ASSERT_EQ(connects.size(), 1u);
  connects.back().failed("hub closed");
  harness.Frames(2);
  EXPECT_EQ(ToastText(), "Failed to Connect to server");
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_SPLASH);
  // After a failed connect the splash stays where it is until this event, and then begins with a
  // new check instead of repeating the connect, so maintenance and version are decided afresh.
  StartupLink::ReconnectedToServer.Raise();
  ASSERT_EQ(checks.size(), 2u);
  AnswerCheck(Startup::Reply("1.0"));
  EXPECT_EQ(connects.size(), 2u);
}

TEST_F(SplashControllerTest, WithoutASavedLoginTheLoginScreenOpensAndTheContactDataAreStillAskedFor) {
  StoreProfile("Asha");
  StartSplash();
  AnswerCheck(Startup::Reply("1.0"));
  // Calls the callback directly instead of through ConnectSucceeds, which also runs frames. The
  // contact request and the absence of a login are thus seen before the screen changes.
  connects.back().connected();
  EXPECT_EQ(contactRequests, 1);
  EXPECT_TRUE(logins.empty());
  harness.Frames(2);
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_LOGIN);
  EXPECT_EQ(harness.TextOf("_LoginCanvas/TxtScreen"), "_Login");
  EXPECT_EQ(harness.TextOf("_LoginCanvas/TxtPlayer"), "Asha");
  EXPECT_EQ(Loader(), "");
}

TEST(SplashControllerCasesTest, TheSavedLoginSignsInToTheLobbyOrFallsBackToTheLoginScreen) {
  for (const bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    Startup fresh;
    fresh.SaveLogin();
    fresh.StartSplash();
    fresh.AnswerCheck(Startup::Reply("1.0"));
    fresh.ConnectSucceeds();
    ASSERT_EQ(fresh.logins.size(), 1u);
    EXPECT_EQ(fresh.logins.back().login.MobNo, "9876543210");
    EXPECT_EQ(fresh.logins.back().login.Pin, "1234");
    EXPECT_EQ(fresh.contactRequests, 1);
    // ConnectSucceeds has run two frames, which is enough for a screen change elsewhere in these
    // tests, so staying on the splash means that it is really waiting.
    EXPECT_EQ(fresh.harness.App().ActiveScreen(), Constant::SCENE_SPLASH) << "waits for the login";
    EXPECT_EQ(fresh.Loader(), "Loading");
    if (succeeds) {
      // The profile is stored before the callback because the lobby shows the player's name from
      // it. The failing case stores none, so its login screen shows an empty name.
      fresh.StoreProfile("Ravi");
      fresh.logins.back().loggedIn(*PreferenceManager::GetUserProfile());
    } else {
      fresh.logins.back().failed();
    }
    fresh.harness.Frames(2);
    const std::string_view screen = succeeds ? Constant::SCENE_LOBBY : Constant::SCENE_LOGIN;
    EXPECT_EQ(fresh.harness.App().ActiveScreen(), screen);
    EXPECT_EQ(fresh.harness.TextOf(std::string(screen) + "Canvas/TxtScreen"), screen);
    EXPECT_EQ(fresh.harness.TextOf(std::string(screen) + "Canvas/TxtPlayer"), succeeds ? "Ravi" : "");
    EXPECT_EQ(fresh.Loader(), "") << "the loader does not cover the next screen";
  }
}

// The first connect's or login's callbacks are never called, so the splash must not wait for them.
// When the connect is lost, only the second one succeeds, giving one login and one contact
// request. When the login is lost, both connects succeed, giving two of each.
TEST(SplashControllerCasesTest, AReconnectDuringTheConnectOrTheLoginStartsOverAndReachesTheLobby) {
  // The connection went while the connect or the login was out: neither answers any more.
  for (const bool duringLogin : {false, true}) {
    SCOPED_TRACE(duringLogin ? "during the login" : "during the connect");
    Startup fresh;
    fresh.SaveLogin();
    fresh.StartSplash();
    fresh.AnswerCheck(Startup::Reply("1.0"));
    if (duringLogin) {
      fresh.ConnectSucceeds();
      ASSERT_EQ(fresh.logins.size(), 1u);
    }
    StartupLink::ReconnectedToServer.Raise();
    ASSERT_EQ(fresh.checks.size(), 2u);
    StartupLink::ReconnectedToServer.Raise();
    EXPECT_EQ(fresh.checks.size(), 2u) << "one check at a time";
    fresh.AnswerCheck(Startup::Reply("1.0"));
    ASSERT_EQ(fresh.connects.size(), 2u);
    fresh.ConnectSucceeds();
    ASSERT_EQ(fresh.logins.size(), duringLogin ? 2u : 1u);
    EXPECT_EQ(fresh.contactRequests, duringLogin ? 2 : 1);
    fresh.StoreProfile("Ravi");
    fresh.logins.back().loggedIn(*PreferenceManager::GetUserProfile());
    fresh.harness.Frames(2);
    EXPECT_EQ(fresh.harness.App().ActiveScreen(), Constant::SCENE_LOBBY);
    EXPECT_EQ(fresh.Loader(), "");
  }
}

TEST_F(SplashControllerTest, ASavedLoginWhosePinCannotBeReadOpensTheLoginScreen) {
  SaveLogin();
  // A damaged sealed file: the PIN is there but cannot be read.
  const std::filesystem::path sealed = folder_.Path() / "data" / "protected" / "login_pin.sealed";
  ASSERT_TRUE(std::filesystem::exists(sealed));
  std::string bytes = engine::testing::ReadFile(sealed);
  // One flipped bit leaves the file in place at its full length, so the login still counts as
  // saved while its PIN no longer unseals. This has to happen after SaveLogin and before the
  // splash reads it.
  bytes.back() ^= 1;
  engine::testing::WriteFile(sealed, bytes);

  StartSplash();
  AnswerCheck(Startup::Reply("1.0"));
  ConnectSucceeds();
  EXPECT_TRUE(logins.empty()) << "no login with an empty PIN";
  EXPECT_EQ(contactRequests, 1);
  EXPECT_EQ(harness.App().ActiveScreen(), Constant::SCENE_LOGIN);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PIN cannot be read"));
}

}  // namespace
}  // namespace ludo
