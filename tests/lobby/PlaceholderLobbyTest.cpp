// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "lobby/PlaceholderLobby.h"
#include "tests/lobby/LocalSetupFixture.h"

namespace ludo {
namespace {

// Runs the lobby screen in the harness and checks what its buttons lead to. The fixture registers
// the screen's builder, and each test then loads the screen by name and reaches widgets by their
// path below the canvas. After a tap that opens or closes a dialog, a test lets kAnimationSeconds
// of harness time pass before it reads whether the dialog is active.
constexpr std::string_view kCanvas = "_LobbyCanvas";
constexpr double kAnimationSeconds = 0.5;

std::string At(std::string_view path) {
  return std::string(kCanvas) + "/" + std::string(path);
}

class PlaceholderLobbyTest : public testing::LocalSetupTest {
 protected:
  PlaceholderLobbyTest() {
    // GoogleTest constructs the fixture anew for each test, so the screen is registered before any
    // body calls LoadScreen.
    harness.App().RegisterScreen(std::string(Constant::SCENE_LOBBY), PlaceholderLobby::Builder());
  }
};

TEST_F(PlaceholderLobbyTest, TheButtonsOpenTheirDialogsOnTop) {
  harness.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_EQ(harness.TextOf(At("TxtPlayer")), "Asha");
  EXPECT_EQ(harness.TextOf(At("BtnPassAndPlay")), "Pass and Play");
  EXPECT_EQ(harness.TextOf(At("BtnVsComputer")), "Vs Computer");
  EXPECT_FALSE(harness.IsActive(At("PlayOfflineSettingsDialog")));

  harness.Tap(At("BtnPassAndPlay"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(harness.IsActive(At("PlayOfflineSettingsDialog")));
  harness.Tap(At("PlayOfflineSettingsDialog/MainPanel/Buttons/BtnBack"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive(At("PlayOfflineSettingsDialog")));

  harness.Tap(At("BtnVsComputer"));
  harness.Seconds(kAnimationSeconds);
  EXPECT_TRUE(harness.IsActive(At("PlayVsComputerGameSettingsDialog")));
  // On top means last among the canvas's children, so the dialog is compared by address with the
  // child at ChildCount() - 1.
  engine::Object& canvas = *harness.Find(kCanvas);
  EXPECT_EQ(&canvas.Child(canvas.ChildCount() - 1), harness.Find(At("PlayVsComputerGameSettingsDialog")));
  harness.Tap(At("PlayVsComputerGameSettingsDialog/MainPanel/Buttons/BtnStart"));
  EXPECT_TRUE(GameLoaded());
  EXPECT_TRUE(ApplicationManager::IsOfflineMode());
}

TEST_F(PlaceholderLobbyTest, TheOnlineButtonsOpenTheStakeDialogForTwoInTheirModes) {
  struct Case {
    const char* button;
    const char* caption;
    GameMode mode;
  };
  // The three buttons share one dialog, so the mode on its table is what tells them apart.
  const Case cases[] = {{"BtnPlayOnline", "Play Online", GameMode::CLASSIC},
                        {"BtnTimer", "Timer", GameMode::CLASSICFIXTIME},
                        {"BtnOneGoti", "1 Goti", GameMode::TWOGOTI}};
  harness.LoadScreen(Constant::SCENE_LOBBY);
  PlaceholderLobby& lobby = *harness.Find(kCanvas)->GetComponent<PlaceholderLobby>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(harness.TextOf(At(c.button)), c.caption);
    harness.Tap(At(c.button));
    harness.Seconds(kAnimationSeconds);
    ASSERT_TRUE(harness.IsActive(At("OnlineGameSettingsDialog")));
    const OnlineGameSettingsController& dialog = *lobby.OnlineGameSettings.Get();
    EXPECT_EQ(dialog.tableInfo.gameMode, c.mode);
    EXPECT_EQ(dialog.tableInfo.MaxPlayer, 2);
    EXPECT_EQ(dialog.tableInfo.gameType, GameType::ONLINE);
    // Closing the dialog lets the next case prove that its own button opened it again.
    harness.Tap(At("OnlineGameSettingsDialog/MainPanel/Buttons/BtnBack"));
    harness.Seconds(kAnimationSeconds);
    EXPECT_FALSE(harness.IsActive(At("OnlineGameSettingsDialog")));
  }
}

TEST_F(PlaceholderLobbyTest, ComingBackFromALocalGameSwitchesOfflineModeOff) {
  // Switched on beforehand, so the false below can only come from loading the lobby.
  ApplicationManager::SetOfflineMode(true);
  harness.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_FALSE(ApplicationManager::IsOfflineMode());
}

}  // namespace
}  // namespace ludo
