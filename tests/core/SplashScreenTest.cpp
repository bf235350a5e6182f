// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "core/Constant.h"
#include "core/SplashScreen.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Graphic.h"

namespace ludo {
namespace {

TEST(SplashScreenTest, ShowsTheLogoAndTheLoadingTextOnAFullScreenCanvas) {
  engine::testing::UiHarness harness;
  harness.SetScreenSize(540, 960);
  harness.App().RegisterScreen(std::string(Constant::SCENE_SPLASH), SplashScreen::Build);
  harness.LoadScreen(Constant::SCENE_SPLASH);
  harness.Frames(1);

  EXPECT_EQ(harness.SpriteOf("SplashCanvas/Logo"), "app_icon");
  EXPECT_EQ(harness.TextOf("SplashCanvas/TxtLoading"), Constant::MESSAGE_LOADING_SCENE);
  // Background, logo and text, back to front; the background covers the screen.
  const auto& drawn = harness.LastDraw();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].graphic->Owner().Name(), "Background");
  EXPECT_EQ(drawn[0].toScreen.Apply(drawn[0].rect.Max()), (engine::Vector2{540, 960}));
  EXPECT_EQ(drawn[1].graphic->Owner().Name(), "Logo");
  EXPECT_EQ(drawn[2].graphic->Owner().Name(), "TxtLoading");
}

}  // namespace
}  // namespace ludo
