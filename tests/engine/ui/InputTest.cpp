// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Records back key state frame by frame and counts screen change notifications, to pin down when
// each is raised. The probe writes what the input reports into a vector the test owns, one entry
// for each Update it gets. Stepping the harness therefore builds a history that is compared as a
// whole at the end.
class BackKeyProbe final : public Component {
 public:
  explicit BackKeyProbe(std::vector<bool>* seen) : seen_(seen) {}

 protected:
  void Update() override { seen_->push_back(Input::Current().BackPressed()); }

 private:
  std::vector<bool>* seen_;
};

TEST(InputTest, BackKeyIsDownForTheOneFrameAfterThePress) {
  testing::UiHarness harness;
  std::vector<bool> seen;
  Object::Create("Probe").AddComponent<BackKeyProbe>(&seen);
  harness.Frames(1);
  Input::Current().PressBack();
  Input::Current().PressBack();  // two presses before a frame count once
  harness.Frames(2);
  // The harness's own press runs a frame as well, so this call adds the fourth entry, true, and
  // the next frame adds the last false.
  harness.PressBack();
  harness.Frames(1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_FALSE(Input::Current().BackPressed());
}

TEST(DisplayTest, SettersRaiseChangedAndTheSizeResetsTheSafeArea) {
  testing::UiHarness harness;
  Screen& screen = Screen::Current();
  int changes = 0;
  const Subscription counted = screen.Changed.Subscribe([&changes] { ++changes; });
  harness.SetScreenSize(720, 1280);
  harness.SetSafeArea({0, 40, 720, 1200});
  // Equal to the current safe area, so it raises nothing and the count stays at 2.
  harness.SetSafeArea({0, 40, 720, 1200});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 40, 720, 1200}));
  harness.SetScreenSize(720, 1280);
  EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 720, 1280}));
  EXPECT_EQ(changes, 3);
  screen.SetOrientation(ScreenOrientation::LandscapeLeft);
  screen.SetDpi(420);
  EXPECT_EQ(changes, 5);
  harness.SetScreenSize(0, -5);
  EXPECT_EQ(screen.Size(), (Vector2{1, 1}));
}

}  // namespace
}  // namespace engine
