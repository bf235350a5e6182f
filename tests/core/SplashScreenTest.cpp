// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/Settings.h"
#include "core/SplashScreen.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/storage/Storage.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

TEST(SplashScreenTest, ShowsTheLogoAndTheVersionOnAFullScreenCanvas) {
  engine::testing::TemporaryFolder folder;
  engine::storage::Storage::Open(engine::storage::DataFolders::Under(folder.Path()));
  engine::audio::Audio::Install(std::make_unique<engine::audio::SilentAudio>());
  engine::testing::UiHarness harness;
  harness.SetScreenSize(540, 960);
  harness.App().RegisterScreen(std::string(Constant::SCENE_SPLASH), SplashScreen::Builder(Settings{}));
  harness.LoadScreen(Constant::SCENE_SPLASH);
  harness.Frames(1);

  EXPECT_EQ(harness.SpriteOf("SplashCanvas/Logo"), "app_icon");
  EXPECT_EQ(harness.TextOf("SplashCanvas/TxtAppVersion"), ApplicationManager::GetAppVersion());
  // Background, logo, version, back to front; the background covers the screen. The footer waits for the
  // start-up reply; the update dialog and the shared dialogs are built with it, all hidden. No text of its
  // own says what the start-up does: the shared loader does.
  const auto& drawn = harness.LastDraw();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].graphic->Owner().Name(), "Background");
  EXPECT_EQ(drawn[0].toScreen.Apply(drawn[0].rect.Max()), (engine::Vector2{540, 960}));
  EXPECT_EQ(drawn[1].graphic->Owner().Name(), "Logo");
  EXPECT_EQ(drawn[2].graphic->Owner().Name(), "TxtAppVersion");
  EXPECT_TRUE(harness.Find("SharedDialogs"));
  EXPECT_TRUE(ApplicationManager::Instance.Get());
  // The scale table has not shrunk the splash: it keeps the screen's size until the server's ratio comes.
  EXPECT_EQ(harness.Find("SplashCanvas")->GetComponent<engine::ui::CanvasScaler>()->uiScaleMode,
            engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);

  // The loader's logo stands exactly on the splash's, its message below both.
  dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
  harness.Frames(1);
  const auto onScreen = [&](std::string_view path) {
    const engine::ui::RectGeometry geometry =
        harness.Find(path)->GetComponent<engine::ui::RectTransform>()->Geometry();
    return std::pair(geometry.toScreen.Apply(geometry.rect.Min()),
                     geometry.toScreen.Apply(geometry.rect.Max()));
  };
  const auto logo = onScreen("SplashCanvas/Logo");
  const auto loaderLogo = onScreen("SharedDialogs/LoaderDialog/Logo/ImgAppLogo");
  EXPECT_EQ(loaderLogo.first, logo.first);
  EXPECT_EQ(loaderLogo.second, logo.second);
  EXPECT_LT(onScreen("SharedDialogs/LoaderDialog/TxtLoading").second.y, logo.first.y);
  EXPECT_EQ(harness.TextOf("SharedDialogs/LoaderDialog/TxtLoading"), Constant::MESSAGE_CONNECTING_TO_SERVER);

  engine::audio::Audio::Reset();
  engine::storage::Storage::Close();
}

}  // namespace
}  // namespace ludo
