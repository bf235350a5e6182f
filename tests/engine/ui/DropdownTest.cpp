// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/testing/EventRecorder.h"
#include "engine/ui/Dropdown.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

// Drives a dropdown of three options through its value, its caption and the list it opens. Tapping
// the box makes a "Dropdown List" under the root canvas, next to the box rather than inside it,
// holding the items and a blocker. Tapping either closes the list, but only an item changes the
// value and raises the event.
class DropdownTest : public ::testing::Test, public UiTestScene {
 protected:
  DropdownTest() {
    dropdown.SetCaptionText(
        &Place(CreateUiObject("Label", box.Transform()), {0, 0, 300, 60}).Owner().AddComponent<Text>());
    dropdown.AddOptions({"Hindi", "English", "Tamil"});
  }

  RectTransform& root = AddCanvas("Canvas");
  Image& box = AddImage(root, "Language", {100, 1500, 300, 60});
  Dropdown& dropdown = box.Owner().AddComponent<Dropdown>();
};

TEST_F(DropdownTest, ValueIsLimitedAndShownInTheCaption) {
  const testing::EventRecorder changed(dropdown.onValueChanged);
  EXPECT_EQ(harness.TextOf("Canvas/Language/Label"), "Hindi");
  // The value is limited to the last index, so 7 becomes 2. This is the one change the recorder
  // counts, as the silent call below raises no event.
  dropdown.SetValue(7);
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(harness.TextOf("Canvas/Language/Label"), "Tamil");
  dropdown.SetValueWithoutNotify(-3);
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(changed.Count(), 1u);
  dropdown.ClearOptions();
  EXPECT_EQ(harness.TextOf("Canvas/Language/Label"), "");
}

TEST_F(DropdownTest, TappingAnItemOfTheListChoosesIt) {
  const testing::EventRecorder changed(dropdown.onValueChanged);
  harness.Tap("Canvas/Language");
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_EQ(harness.TextOf("Canvas/Dropdown List/Items/Item 1"), "English");
  // The list hangs under the dropdown, one dropdown height per item.
  EXPECT_EQ(root.Owner().Find("Dropdown List/Items")->GetComponent<RectTransform>()->ScreenRect(),
            (engine::Rect{100, 1320, 300, 180}));
  harness.Tap("Canvas/Dropdown List/Items/Item 1");
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(changed.Count(), 1u);
  EXPECT_FALSE(dropdown.IsExpanded());
  // The dropdown reports itself closed at once, while the list object is checked only after a
  // frame.
  harness.Frames(1);
  EXPECT_FALSE(harness.IsActive("Canvas/Dropdown List"));
}

TEST_F(DropdownTest, BlockerClosesTheListWithoutAChoice) {
  const testing::EventRecorder changed(dropdown.onValueChanged);
  harness.Tap("Canvas/Language");
  harness.Tap("Canvas/Dropdown List/Blocker");
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(changed.Count(), 0u);
  // Near the bottom of the screen the list opens upwards.
  UiTestScene::Place(box.Transform(), {100, 20, 300, 60});
  harness.Frames(1);
  // Below the box there are only 20 pixels for a list of 180, so it starts at the box's upper
  // edge, 20 + 60 = 80.
  harness.Tap("Canvas/Language");
  EXPECT_EQ(root.Owner().Find("Dropdown List/Items")->GetComponent<RectTransform>()->ScreenRect(),
            (engine::Rect{100, 80, 300, 180}));
}

}  // namespace
}  // namespace engine::ui
