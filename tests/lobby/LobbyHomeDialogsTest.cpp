// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/net/Reachability.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyHome.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

// Loads the real lobby screen, taps its buttons and checks which dialog opens, how it is stacked
// and which table settings it holds. The fixture registers the lobby's builder, and a test then
// loads the screen and looks widgets up by their path under the lobby canvas. Dialogs open and
// close over an animation, so the tests let its time run before asking whether one is active.
// Offline mode is static state that loading the lobby may change, so a test that needs it on sets
// it before the load.
constexpr std::string_view kCanvas = "_LobbyCanvas";
constexpr double kAnimationSeconds = 0.5;

std::string At(std::string_view path) {
  return std::string(kCanvas) + "/" + std::string(path);
}

class LobbyHomeDialogsTest : public testing::LocalSetupTest {
 protected:
  LobbyHomeDialogsTest() {
    harness.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), LobbyHome::Builder(Settings{}));
  }
};

TEST_F(LobbyHomeDialogsTest, TheButtonsOpenTheirDialogsOnTop) {
  harness.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_EQ(harness.TextOf(At("Strip/TxtUsername")), "Asha");
  EXPECT_EQ(harness.TextOf(At("OfflineGamePanel/MainPanel/BtnPlayOfflineGame")), "Pass and Play");
  EXPECT_EQ(harness.TextOf(At("OfflineGamePanel/MainPanel/BtnPlayVsComputerGame")), "Vs Computer");
  EXPECT_FALSE(harness.IsActive(At("PlayOfflineSettingsDialog")));

  harness.Tap(At("PlayButtons/BtnOfflineGames"));
  harness.Tap(At("OfflineGamePanel/MainPanel/BtnPlayOfflineGame"));
  harness.Seconds(kAnimationSeconds);
  // Two buttons were tapped by now, yet a single click is expected, so one of the two taps does
  // not count as one.
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(harness.IsActive(At("PlayOfflineSettingsDialog")));
  harness.Tap(At("PlayOfflineSettingsDialog/MainPanel/Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive(At("PlayOfflineSettingsDialog")));

  harness.Tap(At("PlayButtons/BtnOfflineGames"));
  harness.Tap(At("OfflineGamePanel/MainPanel/BtnPlayVsComputerGame"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_TRUE(harness.IsActive(At("PlayVsComputerGameSettingsDialog")));
  engine::Object& canvas = *harness.Find(kCanvas);
  // Children further down the list are drawn over earlier ones, so the dialog on top has to be the
  // last child, at index ChildCount() - 1.
  EXPECT_EQ(&canvas.Child(canvas.ChildCount() - 1), harness.Find(At("PlayVsComputerGameSettingsDialog")));
  harness.Tap(At("PlayVsComputerGameSettingsDialog/MainPanel/Buttons/BtnStart"));
  // GameLoaded() runs the frame that builds the requested screen, so it has to follow the tap.
  EXPECT_TRUE(GameLoaded());
  EXPECT_TRUE(ApplicationManager::IsOfflineMode());
}

TEST_F(LobbyHomeDialogsTest, TheOnlineButtonsOpenTheStakeDialogForTwoInTheirModes) {
  struct Case {
    const char* button;
    const char* caption;
    GameMode mode;
  };
  // Caption and enum name differ in the last row: "1 Goti" is expected to open a TWOGOTI table.
  const Case cases[] = {{"PlayButtons/BtnPlayOnlineGame", "Classic", GameMode::CLASSIC},
                        {"PlayButtons/BtnPlayTimer", "Timer", GameMode::CLASSICFIXTIME},
                        {"PlayButtons/BtnPlayOneGoti", "1 Goti", GameMode::TWOGOTI}};
  // Online tables are for a registered player with a network.
  ASSERT_TRUE(PreferenceManager::SetUserProfile(R"({"UserId":"77","UName":"Asha","userType":"Registered"})"));
  // Set before the screen loads, so the lobby finds a network from the start.
  engine::net::Reachability::SetProbe([] { return true; });
  harness.LoadScreen(Constant::SCENE_LOBBY);
  LobbyController& lobby = *harness.Find(kCanvas)->GetComponent<LobbyController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(harness.TextOf(At(std::string(c.button) + "/TxtTitle")), c.caption);
    harness.Tap(At(c.button));
    harness.Seconds(kAnimationSeconds);
    ASSERT_TRUE(harness.IsActive(At("OnlineGameSettingsDialog")));
    const OnlineGameSettingsController& dialog = *lobby.OnlineGameSettings.Get();
    EXPECT_EQ(dialog.tableInfo.gameMode, c.mode);
    EXPECT_EQ(dialog.tableInfo.MaxPlayer, 2);
    EXPECT_EQ(dialog.tableInfo.gameType, GameType::ONLINE);
    // Closing the dialog in each round keeps the next check honest: left open by Classic, it would
    // already count as active for Timer.
    harness.Tap(At("OnlineGameSettingsDialog/MainPanel/Buttons/BtnBack"));
    harness.Seconds(kAnimationSeconds);
    EXPECT_FALSE(harness.IsActive(At("OnlineGameSettingsDialog")));
  }
  // The probe is static and would otherwise carry over into later tests.
  engine::net::Reachability::SetProbe(nullptr);
}

TEST_F(LobbyHomeDialogsTest, ComingBackFromALocalGameSwitchesOfflineModeOff) {
  ApplicationManager::SetOfflineMode(true);
  harness.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
}

}  // namespace
}  // namespace ludo
