// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/screen/PixelPerfect.h"
#include "core/screen/UIScaleManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/core/ApplicationManagerFixture.h"

namespace ludo {
namespace {

using engine::ui::CanvasScaler;

// Checks how canvases get their scale: from a table keyed by screen size, from a stored ratio that
// takes over on later screens, and from the pixel-perfect component's own formula. The table test
// calls the lookup directly. The others start the application on the splash, where a scale manager
// wakes after the canvases and rewrites their scalers, then change the screen or load another one
// and read the scalers back.
TEST(UIScaleManagerTable, EveryKnownWidthAndTheRest) {
  // Width and height both count: 1440 x 2960 gives 0.9 but 1440 x 3120 gives 0.78. The lookup does
  // not swap the sides, so 2340 x 1080 falls to the default 0.8 while 1080 x 2340 gives 0.7.
  // Turning landscape sizes round is left to the manager.
  const struct {
    int width;
    int height;
    float scale;
  } cases[] = {
      {320, 480, 0.14f},   {338, 600, 0.2f},    {360, 640, 0.17f},   {480, 854, 0.31f},   {480, 800, 0.29f},
      {540, 960, 0.34f},   {600, 1024, 0.37f},  {622, 1104, 0.3f},   {640, 1136, 0.4f},   {640, 960, 0.34f},
      {720, 1280, 0.45f},  {750, 1334, 0.47f},  {768, 1280, 0.47f},  {768, 1024, 0.37f},  {800, 1280, 0.46f},
      {828, 1792, 0.51f},  {1048, 1600, 0.67f}, {1080, 2340, 0.7f},  {1080, 1920, 0.68f}, {1125, 2436, 0.7f},
      {1200, 1920, 0.6f},  {1200, 2000, 0.57f}, {1242, 2688, 0.78f}, {1440, 2560, 0.9f},  {1440, 2960, 0.9f},
      {1440, 3120, 0.78f}, {1536, 2048, 0.75f}, {1600, 2560, 0.93f}, {1668, 2388, 0.8f},  {1824, 2736, 1.0f},
      {2048, 2732, 1.0f},  {2048, 1536, 0.65f}, {1170, 2532, 0.8f},  {0, 0, 0.8f},        {2340, 1080, 0.8f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(UIScaleManager::GetScaleFactor(c.width, c.height), c.scale)
        << c.width << " x " << c.height;
  }
}

// The first screen carries a scaled canvas, an inactive one, a canvas without a scaler and the scale
// manager (last, so that the canvases are loaded when it wakes); later screens carry a canvas scaled 0.25
// on the screen object and an inactive one.
class UIScaleManagerTest : public testing::ApplicationManagerFixture {
 protected:
  // Object names start with the screen's name, as in "_SplashMain", so a lookup cannot hit a
  // canvas of another screen. Only the splash creates a manager; later screens depend on that one
  // surviving the load.
  void BuildScreen(std::string_view screen) override {
    const std::string prefix(screen);
    AddCanvas(prefix + "Main", true, true);
    AddCanvas(prefix + "Hidden", true, false);
    if (screen == Constant::SCENE_SPLASH) {
      AddCanvas(prefix + "Plain", false, true);
      engine::Object::Create("UIScaleManager").AddComponent<UIScaleManager>();
    }
  }

  static void AddCanvas(std::string name, bool withScaler, bool active) {
    engine::Object& object = engine::ui::CreateUiObject(std::move(name)).Owner();
    object.AddComponent<engine::ui::Canvas>();
    if (withScaler) {
      auto& scaler = object.AddComponent<CanvasScaler>();
      scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
      // No table entry and no stored ratio used here equals 0.25, so reading it back proves that a
      // scaler was not touched.
      scaler.scaleFactor = 0.25f;
    }
    object.SetActive(active);
  }

  CanvasScaler& ScalerOf(std::string_view path) { return *harness_.Find(path)->GetComponent<CanvasScaler>(); }

  // The mode is checked along with the factor because the scalers start in ScaleWithScreenSize, so
  // both have to change.
  void ExpectConstant(std::string_view path, float scale) {
    const CanvasScaler& scaler = ScalerOf(path);
    EXPECT_EQ(scaler.uiScaleMode, CanvasScaler::ScaleMode::ConstantPixelSize) << path;
    EXPECT_FLOAT_EQ(scaler.scaleFactor, scale) << path;
  }
};

TEST_F(UIScaleManagerTest, TheTableScaleGoesToEveryLoadedCanvasActiveOrNot) {
  StartOnSplash();
  // The default screen is 1080 x 1920.
  ExpectConstant("_SplashMain", 0.68f);
  ExpectConstant("_SplashHidden", 0.68f);
  // A canvas without a scaler is skipped, not given one.
  EXPECT_EQ(harness_.Find("_SplashPlain")->GetComponent<CanvasScaler>(), nullptr);

  const struct {
    int width;
    int height;
    engine::ScreenOrientation orientation;
    float scale;
  } cases[] = {
      {1080, 2340, engine::ScreenOrientation::Portrait, 0.7f},
      {1080, 1920, engine::ScreenOrientation::PortraitUpsideDown, 0.68f},
      {1170, 2532, engine::ScreenOrientation::Portrait, 0.8f},
      // Held in landscape at start: swapped back to portrait terms.
      {2340, 1080, engine::ScreenOrientation::LandscapeLeft, 0.7f},
      {1920, 1080, engine::ScreenOrientation::LandscapeRight, 0.68f},
      // A desktop window showing a 1080 x 1920 phone at half size is looked up as that phone.
      {540, 960, engine::ScreenOrientation::Portrait, 0.68f},
  };
  for (const auto& c : cases) {
    // Size, orientation and pixel scale must be in place before the manager is created, since it
    // reads them as it wakes. The canvases stay the same from case to case, so each new manager
    // overwrites the scale of the one before.
    engine::Screen::Current().SetSize(c.width, c.height);
    engine::Screen::Current().SetOrientation(c.orientation);
    // 540 / 0.5 = 1080 and 960 / 0.5 = 1920, which gives 0.68. Looked up as it stands, 540 x 960
    // would give 0.34.
    engine::Screen::Current().SetPixelScale(c.width == 540 ? 0.5f : 1);
    engine::Object::Create("UIScaleManager").AddComponent<UIScaleManager>();
    ExpectConstant("_SplashMain", c.scale);
    ExpectConstant("_SplashHidden", c.scale);
  }
}

TEST_F(UIScaleManagerTest, TheServerRatioReachesEveryLaterScreen) {
  StartOnSplash();
  // Before any ratio is stored, a screen keeps the scale of its screen object.
  harness_.LoadScreen(Constant::SCENE_LOGIN);
  EXPECT_EQ(ScalerOf("_LoginMain").uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_FLOAT_EQ(ScalerOf("_LoginMain").scaleFactor, 0.25f);
  // The scale manager survives the load.
  EXPECT_NE(harness_.Find("UIScaleManager"), nullptr);

  // The event carries no value, so the ratio has to be stored before it is raised. The screen
  // already loaded then changes at once, without a new load.
  PreferenceManager::SetScaleRatio(0.9f);
  ApplicationManager::ScaleRatioStored.Raise();
  ExpectConstant("_LoginMain", 0.9f);
  ExpectConstant("_LoginHidden", 0.9f);

  for (const std::string_view screen : {Constant::SCENE_LOBBY, Constant::SCENE_GAME}) {
    // Nothing is raised here: the manager applies the stored ratio to the new screen's canvases as
    // part of the load.
    harness_.LoadScreen(screen);
    ExpectConstant(std::string(screen) + "Main", 0.9f);
    ExpectConstant(std::string(screen) + "Hidden", 0.9f);
  }

  // Deactivated, it no longer answers.
  harness_.Find("UIScaleManager")->SetActive(false);
  // Loading builds fresh canvases at 0.25, so the 0.9 given to the earlier lobby cannot hide a
  // missing update.
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  EXPECT_FLOAT_EQ(ScalerOf("_LobbyMain").scaleFactor, 0.25f);
}

TEST_F(UIScaleManagerTest, PixelPerfectFollowsTheScreenSize) {
  const struct {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    int width;
    int height;
    float scale;
  } cases[] = {
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160, 1920, std::sqrt(2.0f)},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2160, 1920, 2.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2160, 1920, 1.0f},
      {CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 7.0f, 2160, 1920, 1.0f},
      {CanvasScaler::ScreenMatchMode::Expand, 0.0f, 2160, 960, 0.5f},
      {CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2160, 960, 2.0f},
  };
  engine::ui::RectTransform& root = engine::ui::CreateUiObject("PerfectCanvas");
  auto& canvas = root.Owner().AddComponent<engine::ui::Canvas>();
  auto& perfect = root.Owner().AddComponent<PixelPerfect>();
  // A 2160 x 1920 screen is 2 times this width and 1 times this height. Match blends the two as
  // powers, so 0.5 gives the square root of 2, not 1.5, and 7 is clamped to 1. At 2160 x 960 the
  // ratios are 2 and 0.5: Expand takes the smaller, Shrink the larger.
  perfect.referenceResolution = {1080, 1920};
  for (const auto& c : cases) {
    perfect.screenMatchMode = c.mode;
    perfect.matchWidthOrHeight = c.match;
    // No frame runs between setting the size and reading the scale. Some cases repeat the previous
    // size, so a changed mode or match has to count on its own.
    engine::Screen::Current().SetSize(c.width, c.height);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.width << " x " << c.height << " match " << c.match;
  }
}

}  // namespace
}  // namespace ludo
