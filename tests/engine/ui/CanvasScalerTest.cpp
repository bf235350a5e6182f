// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/UiHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

using Mode = CanvasScaler::ScreenMatchMode;

// Checks the scale that a canvas reports, first against a reference resolution over a table of
// screens, then as a constant size with a nested canvas. The table reuses one canvas and one
// scaler, rewriting the screen size, mode and match for each row. No frame runs between a change
// and the reading, so the scale has to follow the current settings at once.
TEST(CanvasScalerTest, ScaleWithScreenSizeTable) {
  testing::UiHarness harness;
  RectTransform& root = CreateUiObject("Canvas");
  Canvas& canvas = root.Owner().AddComponent<Canvas>();
  CanvasScaler& scaler = root.Owner().AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  // Match 0 follows the width ratio and match 1 the height ratio. A 2160 x 960 screen has the
  // ratios 2 and 0.5: Expand takes the smaller, Shrink the larger, and an even match gives sqrt(2
  // * 0.5) = 1.
  const struct {
    Vector2 screen;
    Mode mode;
    float match;
    float scale;
  } cases[] = {
      {{1080, 1920}, Mode::MatchWidthOrHeight, 0, 1},
      {{540, 1920}, Mode::MatchWidthOrHeight, 0, 0.5f},
      {{540, 1920}, Mode::MatchWidthOrHeight, 1, 1},
      // Twice the width at the reference height: the geometric mean at 0.5.
      {{2160, 1920}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
      {{2160, 960}, Mode::MatchWidthOrHeight, 0.5f, 1},
      {{720, 1920}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(720.0f / 1080)},
      // Out of range: limited to 0..1.
      {{540, 1920}, Mode::MatchWidthOrHeight, -3, 0.5f},
      {{540, 1920}, Mode::MatchWidthOrHeight, 7, 1},
      {{2160, 960}, Mode::Expand, 0, 0.5f},
      {{2160, 960}, Mode::Shrink, 0, 2},
  };
  for (const auto& c : cases) {
    harness.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The root rectangle is measured in canvas units and must still fill the screen: 540 pixels at
    // scale 0.5 are 1080 units.
    EXPECT_NEAR(root.Rect().width * c.scale, c.screen.x, 1e-2);
  }
}

TEST(CanvasScalerTest, ConstantPixelSizeAndNestedCanvases) {
  testing::UiHarness harness;
  RectTransform& root = CreateUiObject("Canvas");
  Canvas& canvas = root.Owner().AddComponent<Canvas>();
  canvas.scaleFactor = 3;
  EXPECT_EQ(canvas.ScaleFactor(), 3);
  CanvasScaler& scaler = root.Owner().AddComponent<CanvasScaler>();
  // An enabled scaler takes precedence over the canvas's own factor of 3.
  scaler.scaleFactor = 0.7f;
  EXPECT_EQ(canvas.ScaleFactor(), 0.7f);
  // A nested canvas answers for its top-most one.
  RectTransform& inner = CreateUiObject("Inner", root);
  Canvas& nested = inner.Owner().AddComponent<Canvas>();
  nested.scaleFactor = 9;
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_EQ(nested.ScaleFactor(), 0.7f);
  // On a window that shows the phone screen at half size, a constant pixel size looks as on the phone.
  Screen::Current().SetPixelScale(0.5f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.35f);
  // Without the scaler the root falls back to its own factor of 3, with no pixel scale applied,
  // and the nested canvas still ignores its 9.
  scaler.SetEnabled(false);
  EXPECT_EQ(nested.ScaleFactor(), 3);
}

}  // namespace
}  // namespace engine::ui
