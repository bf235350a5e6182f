// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/testing/EventRecorder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

// A 300 x 400 viewport showing the top of a 1000 units tall list.
class ScrollRectTest : public ::testing::Test, public UiTestScene {
 protected:
  ScrollRectTest() {
    view.Owner().AddComponent<RectMask2D>();
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 1000};
    scroll.SetContent(&content);
    scroll.horizontal = false;
  }

  void Drag(Vector2 from, Vector2 to) {
    EventSystem& events = EventSystem::Current();
    events.PointerDown(from);
    events.PointerMove(from + Vector2{0, 20});  // past the threshold: the drag starts here
    events.PointerMove(to);
    events.PointerUp(to);
  }

  RectTransform& root = AddCanvas("Canvas");
  Image& view = AddImage(root, "Scroll", {0, 0, 300, 400});
  ScrollRect& scroll = view.Owner().AddComponent<ScrollRect>();
  RectTransform& content = CreateUiObject("Content", view.Transform());
};

TEST_F(ScrollRectTest, NormalizedPositionZeroOneIsTheTop) {
  ExpectNear(scroll.NormalizedPosition(), {0, 1});
  const struct {
    float set;
    float read;
    float contentY;
  } cases[] = {{0, 0, 600}, {0.5f, 0.5f, 300}, {0.25f, 0.25f, 450}, {2, 1, 0}, {-1, 0, 600}};
  for (const auto& c : cases) {
    scroll.SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.read, 1e-4) << c.set;
    EXPECT_NEAR(content.anchoredPosition.y, c.contentY, 1e-3) << c.set;
  }
  // Not wider than the view: the horizontal axis does not move.
  scroll.SetHorizontalNormalizedPosition(1);
  EXPECT_EQ(content.anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, DragFollowsThePointerInsideTheBounds) {
  const testing::EventRecorder changed(scroll.onValueChanged);
  Drag({150, 100}, {150, 220});
  EXPECT_NEAR(content.anchoredPosition.y, 100, 1e-3);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1 - 100.0f / 600, 1e-4);
  EXPECT_EQ(changed.Count(), 1u);
  // Past the top, and sideways with horizontal scrolling off: held at the edge.
  Drag({150, 300}, {350, 0});
  EXPECT_EQ(content.anchoredPosition, (Vector2{0, 0}));
  ExpectNear(std::get<0>(changed.Last()), {0, 1});
}

TEST_F(ScrollRectTest, WheelStepsAndShrinkingContent) {
  EventSystem::Current().Scroll({150, 200}, {0, -1});
  EXPECT_NEAR(content.anchoredPosition.y, 40, 1e-3);
  scroll.SetVerticalNormalizedPosition(0);
  // The list shrinks below the view's height: it goes back to the top where its pivot is.
  content.sizeDelta.y = 200;
  harness.Frames(1);
  EXPECT_NEAR(content.anchoredPosition.y, 0, 1e-3);
  EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace engine::ui
