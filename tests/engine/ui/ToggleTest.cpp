// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

using Trace = std::vector<std::string>;

// Drives three toggles by taps and direct calls, and compares the change events they send with the
// expected order. The events of all three go into one shared trace as "Row0 on" or "Row0 off", so
// the order between toggles shows as well. The toggles start without a group. A test that needs
// one calls JoinAll first, and clears the trace once earlier events no longer matter.
class ToggleTest : public ::testing::Test, public UiTestScene {
 protected:
  ToggleTest() {
    for (int i = 0; i < 3; ++i) {
      // Rows lie 100 apart and are 100 high, so Row2 covers 200 to 300 and no tap lands on a
      // neighbour.
      Image& background = AddImage(root, "Row" + std::to_string(i), {0, 100.0f * i, 100, 100});
      Toggle& toggle = background.Owner().AddComponent<Toggle>();
      toggle.SetMark(&AddImage(background.Transform(), "Check", {0, 0, 10, 10}));
      toggles.push_back(&toggle);
      subscriptions.push_back(toggle.onValueChanged.Subscribe(
          [this, i](bool on) { trace.push_back("Row" + std::to_string(i) + (on ? " on" : " off")); }));
    }
  }

  void JoinAll() {
    for (Toggle* toggle : toggles) {
      toggle->SetGroup(&group);
    }
  }

  RectTransform& root = AddCanvas("Canvas");
  ToggleGroup& group = root.Owner().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<Subscription> subscriptions;
  Trace trace;
};

TEST_F(ToggleTest, ClickFlipsAndTheMarkFollows) {
  const Graphic& check = *toggles[0]->Mark();
  // The mark is hidden by its tint's alpha.
  EXPECT_EQ(check.Tint().a, 0);
  harness.Tap("Canvas/Row0");
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_EQ(check.Tint().a, 1);
  harness.Tap("Canvas/Row0");
  EXPECT_EQ(trace, (Trace{"Row0 on", "Row0 off"}));
  toggles[0]->SetIsOn(true, Notify::No);
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(ToggleTest, GroupTurnsTheOldOneOffBeforeTheNewOneOn) {
  JoinAll();
  toggles[0]->SetIsOn(true);
  trace.clear();
  harness.Tap("Canvas/Row2");
  EXPECT_EQ(trace, (Trace{"Row0 off", "Row2 on"}));
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  // The one on stays on: the player cannot switch the group off.
  trace.clear();
  harness.Tap("Canvas/Row2");
  toggles[2]->SetIsOn(false);
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_EQ(trace, Trace{});
  // Silent switching is silent for both.
  toggles[1]->SetIsOn(true, Notify::No);
  EXPECT_FALSE(toggles[2]->IsOn());
  EXPECT_EQ(trace, Trace{});
}

TEST_F(ToggleTest, AllowSwitchOffAndSetAllTogglesOff) {
  group.allowSwitchOff = true;
  JoinAll();
  harness.Tap("Canvas/Row1");
  harness.Tap("Canvas/Row1");
  EXPECT_FALSE(group.AnyTogglesOn());
  // Forbidding switch-off again shows that SetAllTogglesOff overrides the rule and still reports
  // "Row0 off".
  group.allowSwitchOff = false;
  toggles[0]->SetIsOn(true);
  group.SetAllTogglesOff();
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(trace, (Trace{"Row1 on", "Row1 off", "Row0 on", "Row0 off"}));
}

TEST_F(ToggleTest, GroupStartsWithExactlyOneOnAndIgnoresInactiveMembers) {
  JoinAll();
  // With none on, the group's first frame turns on its first member and reports it.
  harness.Frames(1);
  EXPECT_EQ(trace, (Trace{"Row0 on"}));
  toggles[0]->Owner().SetActive(false);
  trace.clear();
  harness.Tap("Canvas/Row1");
  // The inactive one is not a member any more and keeps its state.
  EXPECT_EQ(trace, (Trace{"Row1 on"}));
  EXPECT_TRUE(toggles[0]->IsOn());
  toggles[0]->Owner().SetActive(true);
  // Row0 kept its on state while inactive. Switching it off silently makes the next call a real
  // change, so "Row0 on" is reported after "Row1 off".
  toggles[0]->SetIsOn(false, Notify::No);
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(trace, (Trace{"Row1 on", "Row1 off", "Row0 on"}));
}

}  // namespace
}  // namespace engine::ui
