// SPDX-License-Identifier: MIT
// The lobby's settings, PIN change, jackpot wheel and welcome bonus against the stand-in: a PIN changed
// and signed in with at the next start, a logout that the next start keeps, a claim whose coins are stored.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/storage/Storage.h"
#include "net/RpcController.h"
#include "tests/e2e/MoneyFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kSettings = "_LobbyCanvas/SettingsDialog/MainPanel";
constexpr std::string_view kPinChange = "_LobbyCanvas/ChangePasswordDialog/MainPanel";
constexpr std::string_view kWheel = "_LobbyCanvas/SpinnerDialog/MainPanel";

class AccountDialogsTest : public MoneyTest {
 protected:
  void OpenSettings() {
    harness_.Tap("_LobbyCanvas/Strip/BtnSettings");
    RunFor(0.5);
    ASSERT_TRUE(harness_.IsActive(kSettings));
  }

  // Types the same PIN into the new and the re-entered field, so the two always match and the
  // outcome depends on the current PIN alone.
  void ChangePin(std::string_view current, std::string_view pin) {
    harness_.Type(At(kPinChange, "CurrentPin/InputFieldCurrentPin"), current);
    harness_.Type(At(kPinChange, "NewPin/InputFieldNewPin"), pin);
    harness_.Type(At(kPinChange, "ReenterNewPin/InputFieldReenterNewPin"), pin);
    harness_.Tap(At(kPinChange, "BtnOk"));
  }

  // The program started again on the data it stored.
  void Restart() {
    // The folders are read back and opened again, so saved logins and profiles survive. Loading
    // the splash screen then takes the program through its start path once more.
    const engine::storage::DataFolders folders = engine::storage::Storage::Folders();
    engine::storage::Storage::Open(folders);
    harness_.LoadScreen(Constant::SCENE_SPLASH);
  }

  void ExpectNotLogged(std::string_view secret) {
    const std::size_t at = log_.All().find(secret);
    // On a failure this prints 400 characters that begin up to 300 before the match: a match at
    // 1000 shows 700 to 1099. The excerpt is built only when the check fails, so the subtraction
    // never runs on npos.
    EXPECT_EQ(at, std::string::npos) << secret << " in: " << log_.All().substr(at < 300 ? 0 : at - 300, 400);
  }
};

TEST_F(AccountDialogsTest, ANewPinIsRefusedWithTheWrongOneThenChangedAndTheNextStartSignsInWithIt) {
  OpenLobby();
  OpenSettings();
  harness_.Tap(At(kSettings, "Links/BtnChangePassword"));
  RunFor(0.5);
  ChangePin("9999", "246810");
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Wrong PIN"; })) << log_.All();
  EXPECT_TRUE(harness_.IsActive(kPinChange));

  ChangePin("1234", "246810");
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Password changes successfully!"; })) << log_.All();
  RunFor(0.5);
  EXPECT_FALSE(harness_.IsActive(kPinChange));
  EXPECT_EQ(LastData("pinchange").value("NewPin", ""), "246810");
  // The restart below signs in from this stored PIN, so it has to hold the new one before the
  // program starts again.
  EXPECT_EQ(PreferenceManager::GetLoginCred()->Pin, "246810");

  Restart();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  // One sign-in came from OpenLobby and the second from the restart, which is the one LastData
  // reads next.
  EXPECT_EQ(Received("loginuser"), 2);
  EXPECT_EQ(LastData("loginuser").value("Pin", ""), "246810");
  // The strip cuts the name: the first ten characters of "Demo Player", then three dots.
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/Strip/TxtUsername"), "Demo Playe...");
  RunFor(1);
  // The old PIN is searched for with its quotes, so the same four digits inside a longer number do
  // not count as a match.
  for (std::string_view secret : {std::string_view("246810"), std::string_view("\"1234\""), kDemoGuid}) {
    ExpectNotLogged(secret);
  }
}

TEST_F(AccountDialogsTest, LogoutOpensTheSignInAndTheNextStartStaysThere) {
  OpenLobby();
  OpenSettings();
  harness_.Tap(At(kSettings, "Links/BtnLogout"));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  EXPECT_FALSE(PreferenceManager::GetLoginCred());
  Restart();
  RunFor(1);
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOGIN)) << log_.All();
  // Two more seconds give a late sign-in or screen change time to show before the last checks.
  RunFor(2);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOGIN);
  EXPECT_EQ(Received("loginuser"), 1) << "no saved login to sign in with";
}

TEST_F(AccountDialogsTest, AClaimStoresTheCoinsAndTheNextClaimTimeIsAnHourAndAHalfAhead) {
  OpenLobby();
  harness_.Tap("_LobbyCanvas/Bar/BtnSpinner");
  ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At(kWheel, "Countdown/TxtTimer")) == "Claim Now!"; }))
      << log_.All();
  RunFor(0.1);
  harness_.Tap(At(kWheel, "BtnSpin"));
  // The 500 coins held before plus the 2.5 won, read from the stored profile and not from a label.
  ASSERT_TRUE(RunUntil([&] { return PreferenceManager::GetUserProfile()->Coins == 502.5; })) << log_.All();
  ASSERT_TRUE(RunUntil([&] {
    // A prefix match, because the seconds keep running: an hour and a half already reads 01h:29m
    // once the first second has gone.
    return harness_.TextOf(At(kWheel, "Countdown/TxtTimer")).rfind("01h:29m:", 0) == 0;
  })) << log_.All();
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/SpinnerDialog/TxtAnimated"), "+2.5");
  EXPECT_EQ(Received("claimjackpot"), 1);

  // Calls the controller directly, past the wheel's button, so the refusal comes from the server
  // while the countdown is still running. The coins must stay as they were.
  RpcController::Instance.Get()->ClaimJackpot();
  ASSERT_TRUE(RunUntil([&] { return ToastText() == "Come back later"; })) << log_.All();
  EXPECT_EQ(PreferenceManager::GetUserProfile()->Coins, 502.5);
}

TEST_F(AccountDialogsTest, AFirstBonusProfileIsWelcomedWithTheBonus) {
  // OpenLobby would save the demo player's login, so the same steps are taken here with another
  // number. The login must be saved before the client starts.
  ASSERT_TRUE(StartServer());
  SaveLogin("9876500002", "1234");
  StartClient();
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  RunFor(1);
  EXPECT_TRUE(harness_.IsActive("_LobbyCanvas/WelcomeBonusDialog"));
  EXPECT_EQ(harness_.TextOf("_LobbyCanvas/WelcomeBonusDialog/MainPanel/TxtBonusAmt"),
            "Woohoo You Got A Bonus Of\nRs. 10/-");
}

}  // namespace
}  // namespace ludo::testing
