// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen/SafeArea.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace ludo {
namespace {

// Checks that a panel's anchors are the safe area divided by the screen size. The area is applied
// once when the component wakes and again on a later frame if it has changed, so the screen size
// must be set before the component is added.
TEST(SafeAreaTest, ThePanelFollowsTheSafeArea) {
  engine::testing::UiHarness harness;
  harness.SetScreenSize(1000, 2000);
  engine::ui::RectTransform& panel = engine::ui::CreateUiObject("Panel");
  auto& safeArea = panel.Owner().AddComponent<SafeArea>();
  // Applied when it wakes: the full screen.
  EXPECT_EQ(panel.anchorMin, (engine::Vector2{0, 0}));
  EXPECT_EQ(panel.anchorMax, (engine::Vector2{1, 1}));
  EXPECT_EQ(safeArea.LastSafeArea, (engine::Rect{0, 0, 1000, 2000}));

  const struct {
    engine::Rect area;
    engine::Vector2 min;
    engine::Vector2 max;
  } cases[] = {
      {{0, 100, 1000, 1800}, {0, 0.05f}, {1, 0.95f}},
      {{50, 0, 900, 1900}, {0.05f, 0}, {0.95f, 0.95f}},
      {{0, 0, 1000, 2000}, {0, 0}, {1, 1}},
  };
  for (const auto& c : cases) {
    harness.SetSafeArea(c.area);
    // A frame must pass before the new area shows. For the first case the y anchors become 100 /
    // 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
    harness.Frames(1);
    EXPECT_NEAR(panel.anchorMin.x, c.min.x, 1e-6f);
    EXPECT_NEAR(panel.anchorMin.y, c.min.y, 1e-6f);
    EXPECT_NEAR(panel.anchorMax.x, c.max.x, 1e-6f);
    EXPECT_NEAR(panel.anchorMax.y, c.max.y, 1e-6f);
  }

  // An unchanged safe area is not applied again: anchors set by hand stay.
  panel.anchorMin = {0.2f, 0.2f};
  // The loop ended on the full screen, which would put the anchor back to 0 if it were applied
  // again.
  harness.Frames(3);
  EXPECT_EQ(panel.anchorMin, (engine::Vector2{0.2f, 0.2f}));
}

}  // namespace
}  // namespace ludo
