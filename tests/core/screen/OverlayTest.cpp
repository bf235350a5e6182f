// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/screen/FrameRateManager.h"
#include "core/screen/GlobalFPCDisplay.h"
#include "engine/scene/Object.h"
#include "engine/testing/UiHarness.h"

namespace ludo {
namespace {

// Runs the two frame-timing components in a headless harness whose ordinary frames last 1/60 s.
// The tests add a component, step frames, inject one slow frame and compare the public fields and
// overlay texts with values worked out by hand.
TEST(GlobalFPCDisplayTest, OneOverlayShowsTheSmoothedAndCountedRates) {
  engine::testing::UiHarness harness;
  engine::Object& first = engine::Object::Create("Fpc");
  auto& display = first.AddComponent<GlobalFPCDisplay>();
  display.calculations = 120;
  engine::Object::Create("SecondFpc").AddComponent<GlobalFPCDisplay>();
  harness.Frames(1);
  EXPECT_EQ(harness.Find("SecondFpc"), nullptr);
  EXPECT_EQ(GlobalFPCDisplay::instance.Get(), &display);
  EXPECT_TRUE(first.IsKeptAcrossScreens());

  // With the frame before, 201 frames have run, more than the 120 set in calculations, so the
  // counted rate rests on a full set.
  harness.Frames(200);
  EXPECT_NEAR(display.fps, 60.0f, 0.01f);
  EXPECT_NEAR(display.fpc, 60.0f, 0.01f);
  EXPECT_EQ(display.frameCount, 120);
  EXPECT_EQ(harness.TextOf("Fpc/FpcOverlay/Fpc"), "FPC: 60.00");

  // Slower frames pull the smoothed rate down a tenth of the way each frame.
  harness.FrameWithDelta(1.0 / 30);
  // 0.016667 + 0.016667 * 0.1 = 0.018333 s, and 1 / 0.018333 = 54.5, shown as 55.
  EXPECT_NEAR(display.deltaTime, 1.0f / 60 + (1.0f / 30 - 1.0f / 60) * 0.1f, 1e-6f);
  EXPECT_EQ(harness.TextOf("Fpc/FpcOverlay/Fps"), "FPS: 55");
}

TEST(FrameRateManagerTest, TheFrameTimeNeverLagsBehindRealTime) {
  engine::testing::UiHarness harness;
  auto& manager = engine::Object::Create("FrameRate").AddComponent<FrameRateManager>();
  EXPECT_EQ(manager.MaxRate, 9999);
  EXPECT_FLOAT_EQ(manager.TargetFrameRate, 60.0f);
  harness.Frames(30);
  const float now = static_cast<float>(harness.App().Clock().RealtimeSinceStartup());
  EXPECT_GE(manager.currentFrameTime + 1e-4f, now);
  EXPECT_LE(manager.currentFrameTime, now + 2.0f / 60);
  // A long stall: it catches up instead of running ahead of a backlog.
  harness.FrameWithDelta(2.0);
  // Adding only 1/60 s per frame would leave the frame time almost 2 s behind here, far outside
  // the two-frame window.
  harness.Frames(2);
  const float later = static_cast<float>(harness.App().Clock().RealtimeSinceStartup());
  EXPECT_GE(manager.currentFrameTime + 1e-4f, later - 2.0f / 60);
  EXPECT_LE(manager.currentFrameTime, later + 2.0f / 60);
}

}  // namespace
}  // namespace ludo
