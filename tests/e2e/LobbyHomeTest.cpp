// SPDX-License-Identifier: MIT
// The lobby home against the stand-in: where a saved login lands, what each button opens, the profile strip
// from the server's profile, and the network going and coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "net/ServerManager.h"
#include "tests/e2e/ClientFixture.h"

namespace ludo::testing {
namespace {

constexpr std::string_view kHome = "_LobbyCanvas";

std::string At(std::string_view path) {
  return std::string(kHome) + "/" + std::string(path);
}

class LobbyHomeTest : public ClientTest {
 protected:
  // Back out of whatever a button opened: the next row starts on the bare home.
  void CloseAll(const std::string& dialog) {
    // Hides the dialog directly instead of tapping its close button, so the table of cases needs
    // no way back for each dialog. The object must exist, which the caller's wait for it to be
    // active has already shown.
    harness_.Find(At(dialog))->SetActive(false);
    RunFor(0.1);
  }
};

TEST_F(LobbyHomeTest, ASavedLoginLandsOnTheHomeWithTheServersProfileAndCounts) {
  OpenLobby();
  // The strip cuts the name after ten characters and adds three dots: "Demo Playe" is ten
  // characters long, counting the space.
  EXPECT_EQ(harness_.TextOf(At("Strip/TxtUsername")), "Demo Playe...");
  EXPECT_EQ(harness_.TextOf(At("Strip/Coins/TxtCoins")), "500");
  // The counts come in after the screen is up, so the test waits for the text to fill before
  // comparing it.
  ASSERT_TRUE(RunUntil([&] { return harness_.TextOf(At("PlayButtons/BtnPlayOnlineGame/TxtPlayers")) != ""; }))
      << log_.All();
  EXPECT_EQ(harness_.TextOf(At("PlayButtons/BtnPlayOnlineGame/TxtPlayers")), "Players: 128");
  EXPECT_EQ(harness_.TextOf(At("PlayButtons/BtnPlayTimer/TxtPlayers")), "Players: 33");
  for (std::string_view call : {"notice", "giftlist", "getprofile", "getonlineplayers"}) {
    // At least one call is enough; a repeated request does not fail the test.
    EXPECT_GE(Received(call), 1) << call;
  }
  // The server's layout: classic, one goti, timer, tournament, then the rest.
  engine::Object& grid = *harness_.Find(At("PlayButtons"));
  EXPECT_EQ(grid.Child(0).Name(), "BtnPlayOnlineGame");
  EXPECT_EQ(grid.Child(1).Name(), "BtnPlayOneGoti");
  EXPECT_EQ(grid.Child(2).Name(), "BtnPlayTimer");
  EXPECT_EQ(grid.Child(3).Name(), "BtnPlayTournament");
  const std::string log = log_.All();
  EXPECT_EQ(log.find("demo-session-0001"), std::string::npos) << "no Guid in the log";
}

TEST_F(LobbyHomeTest, EachButtonOpensItsDialog) {
  // The taps run in order on paths below the lobby canvas, and the last one must bring up the
  // dialog.
  struct Case {
    std::vector<std::string> taps;
    std::string dialog;
  };
  // Neighbouring rows may expect the same dialog, as the first three do. They prove something only
  // because the loop closes the dialog after each row; otherwise the next wait would be met by the
  // one still open.
  const Case cases[] = {
      {{"PlayButtons/BtnPlayOnlineGame"}, "OnlineGameSettingsDialog"},
      {{"PlayButtons/BtnPlayTimer"}, "OnlineGameSettingsDialog"},
      {{"PlayButtons/BtnPlayOneGoti"}, "OnlineGameSettingsDialog"},
      {{"PlayButtons/BtnPlayPrivateGame"}, "PrivateGameSettingsDialog"},
      {{"PlayButtons/BtnOfflineGames", "OfflineGamePanel/MainPanel/BtnPlayOfflineGame"},
       "PlayOfflineSettingsDialog"},
      {{"PlayButtons/BtnOfflineGames", "OfflineGamePanel/MainPanel/BtnPlayVsComputerGame"},
       "PlayVsComputerGameSettingsDialog"},
      {{"PlayButtons/BtnPlayTournament"}, "TournamentDialog"},
      {{"Strip/BtnProfile"}, "ProfileDialog"},
      {{"Strip/Coins/BtnAddCoin"}, "ShopDialog"},
      {{"Strip/BtnNotice"}, "NoticeDialog"},
      {{"Strip/BtnSettings"}, "SettingsDialog"},
      {{"Bar/BtnShare"}, "ReferAndEarnDialog"},
      {{"Bar/BtnLeaderboard"}, "LeaderboardDialog"},
      {{"Bar/BtnSpinner"}, "SpinnerDialog"},
      {{"Bar/BtnMyGames"}, "MyGamesDialog"},
      {{"Bar/BtnKyc"}, "KycDialog"},
      // The demo player is not verified yet: withdraw opens the verification.
      {{"Bar/BtnWithdrawAmount"}, "KycDialog"},
      {{"Bar/BtnWithdrawHistory"}, "WithdrawlHistoryDialog"},
      {{"Bar/BtnGifts"}, "GiftListDialog"},
  };
  OpenLobby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    for (const std::string& tap : c.taps) {
      harness_.Tap(At(tap));
      // Gives the panel opened by a first tap time to appear before the next tap looks for a
      // button inside it, as the two offline rows need.
      RunFor(0.1);
    }
    ASSERT_TRUE(RunUntil([&] { return harness_.IsActive(At(c.dialog)); })) << log_.All();
    RunFor(0.6);
    CloseAll(c.dialog);
    // The next row starts only after the shared data loader has gone.
    ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive("SharedDialogs/DataLoaderDialog"); }));
  }
}

TEST_F(LobbyHomeTest, ALostNetworkShowsConnectingAndItsReturnConnectsTheUserAgain) {
  OpenLobby();
  const long connects = Received("ConnectUser");
  bool reachable = false;
  engine::net::Reachability::SetProbe([&reachable] { return reachable; });
  // The loader is shared, so its text is checked too: an active loader alone could belong to some
  // other request.
  ASSERT_TRUE(RunUntil([&] {
    return harness_.IsActive("SharedDialogs/LoaderDialog") &&
           harness_.TextOf("SharedDialogs/LoaderDialog/TxtLoading") == "Connecting";
  })) << log_.All();
  EXPECT_EQ(ToastText(), "Please check internet connection!");
  reachable = true;
  // The hub's connection outlived the loss: the return hides the loader and connects nothing new.
  ASSERT_TRUE(RunUntil([&] { return !harness_.IsActive("SharedDialogs/LoaderDialog"); })) << log_.All();
  EXPECT_EQ(Received("ConnectUser"), connects);
  EXPECT_EQ(harness_.App().ActiveScreen(), Constant::SCENE_LOBBY);
}

TEST_F(LobbyHomeTest, BackFromALocalGameOfflineModeGoesOffAndTheUserIsConnectedAgain) {
  OpenLobby();
  harness_.Tap(At("PlayButtons/BtnOfflineGames"));
  harness_.Tap(At("OfflineGamePanel/MainPanel/BtnPlayVsComputerGame"));
  RunFor(0.6);
  harness_.Tap(At("PlayVsComputerGameSettingsDialog/MainPanel/Buttons/BtnStart"));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_GAME)) << log_.All();
  EXPECT_TRUE(ApplicationManager::IsOfflineMode());
  // Noted while the game screen is up, so the wait at the end is met only by a connect made after
  // this point.
  const long connects = Received("ConnectUser");
  // Loads the lobby directly rather than leaving through the match's own buttons: the subject is
  // what the lobby does on arrival.
  engine::App::Current().LoadScreen(std::string(Constant::SCENE_LOBBY));
  ASSERT_TRUE(RunUntilScreen(Constant::SCENE_LOBBY)) << log_.All();
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
  ASSERT_TRUE(RunUntil([&] { return Received("ConnectUser") > connects; })) << log_.All();
}

}  // namespace
}  // namespace ludo::testing
