// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "engine/testing/UiHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

class RectTransformTest : public ::testing::Test {
 protected:
  RectTransformTest() {
    harness.SetScreenSize(800, 1000);
    canvas.Owner().AddComponent<Canvas>().scaleFactor = 2;  // 400 x 500 canvas units
    parent.anchorMin = {0, 0};
    parent.anchorMax = {0, 0};
    parent.pivot = {0, 0};
    parent.sizeDelta = {200, 100};
    parent.anchoredPosition = {10, 20};
  }

  testing::UiHarness harness;
  RectTransform& canvas = CreateUiObject("Canvas");
  RectTransform& parent = CreateUiObject("Parent", canvas);
  RectTransform& child = CreateUiObject("Child", parent);
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
  // The parent is 200 x 100 with its lower-left corner on the screen at (20 + 2 * 10, 40) scaled by 2.
  const struct {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 size, bottomLeftOnScreen;
  } cases[] = {
      // Centred point anchors: the pivot sits on the parent's centre (100, 50).
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {40, 20}, {20 + 2 * 80, 40 + 2 * 40}},
      // Lower-left anchor and pivot: offset from the parent's corner.
      {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {40, 20}, {40, 20}, {20 + 2 * 5, 40 + 2 * 6}},
      // Upper-right anchor with pivot (1, 1): hangs from the parent's top-right corner.
      {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {40, 20}, {20 + 2 * 160, 40 + 2 * 80}},
      // Full stretch with 10-unit insets: sizeDelta is negative.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {180, 80}, {20 + 2 * 10, 40 + 2 * 10}},
      // Horizontal stretch over the top half, anchoredPosition moves the pivot.
      {{0, 0.5f}, {1, 1}, {0.5f, 0}, {0, 5}, {0, 0}, {200, 50}, {20, 40 + 2 * 55}},
  };
  for (const auto& c : cases) {
    child.anchorMin = c.anchorMin;
    child.anchorMax = c.anchorMax;
    child.pivot = c.pivot;
    child.anchoredPosition = c.anchoredPosition;
    child.sizeDelta = c.sizeDelta;
    EXPECT_EQ(child.Rect().Size(), c.size);
    EXPECT_EQ(child.Rect().Min(), c.size * c.pivot * -1.0f);
    ExpectNear(child.WorldCorners()[0], c.bottomLeftOnScreen, "bottom-left corner");
  }
}

TEST_F(RectTransformTest, TopCanvasFillsTheScreenAtItsScale) {
  EXPECT_EQ(canvas.Rect(), (engine::Rect{-200, -250, 400, 500}));
  ExpectNear({canvas.Position().x, canvas.Position().y}, {400, 500}, "canvas centre");
  // Its own fields do not move it.
  canvas.anchoredPosition = {50, 50};
  canvas.sizeDelta = {1, 1};
  EXPECT_EQ(canvas.ScreenRect(), (engine::Rect{0, 0, 800, 1000}));
  harness.SetScreenSize(1000, 600);
  EXPECT_EQ(canvas.Rect().Size(), (Vector2{500, 300}));
}

TEST_F(RectTransformTest, PositionsRoundTripThroughScaleAndRotation) {
  parent.localScale = {2, 2, 1};
  parent.localEulerAngles = {0, 0, 90};
  child.SetPosition({300, 400, 0});
  ExpectNear({child.Position().x, child.Position().y}, {300, 400}, "world position");
  child.SetLocalPosition({7, 8, 0});
  ExpectNear({child.LocalPosition().x, child.LocalPosition().y}, {7, 8}, "local position");
  // Turned a quarter counter-clockwise: the child's local +x points up on the screen.
  child.sizeDelta = {10, 0};
  child.pivot = {0, 0.5f};
  const std::array<Vector2, 4> corners = child.WorldCorners();
  EXPECT_NEAR(corners[3].x - corners[0].x, 0, 1e-3);
  EXPECT_NEAR(corners[3].y - corners[0].y, 10 * 2 * 2, 1e-3);
  ASSERT_TRUE(child.ScreenToLocal(corners[3]));
  ExpectNear(*child.ScreenToLocal(corners[3]), {10, 0}, "back to local");
}

TEST_F(RectTransformTest, SizeAndOffsetSettersKeepWhatTheyPromise) {
  child.anchorMin = {0.25f, 0};
  child.anchorMax = {0.75f, 1};
  child.SetSizeWithCurrentAnchors(Axis::Horizontal, 30);
  child.SetSizeWithCurrentAnchors(Axis::Vertical, 120);
  EXPECT_EQ(child.Rect().Size(), (Vector2{30, 120}));
  EXPECT_EQ(child.anchorMin, (Vector2{0.25f, 0}));

  child.SetOffsetMin({4, 6});
  child.SetOffsetMax({-8, -2});
  EXPECT_EQ(child.OffsetMin(), (Vector2{4, 6}));
  EXPECT_EQ(child.OffsetMax(), (Vector2{-8, -2}));

  child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
  child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 50);
  EXPECT_EQ(child.Rect().Size(), (Vector2{50, 30}));
  ExpectNear(child.WorldCorners()[1], {20 + 2 * 5, 40 + 2 * (100 - 10)}, "top-left corner");
}

// A child remembers its parent's RectTransform between reads: the memory must follow the parent.
TEST_F(RectTransformTest, AMovedChildMeasuresInItsNewParent) {
  child.anchorMin = {0, 0};
  child.anchorMax = {1, 1};
  child.sizeDelta = {-20, -10};
  EXPECT_EQ(child.Rect().Size(), (Vector2{180, 90}));

  RectTransform& wide = CreateUiObject("Wide", canvas);
  wide.sizeDelta = {300, 40};
  child.Owner().SetParent(&wide.Owner());
  EXPECT_EQ(child.Rect().Size(), (Vector2{280, 30}));

  // Under an object without a RectTransform the screen is the parent.
  Object& plain = Object::Create("Plain");
  child.Owner().SetParent(&plain);
  EXPECT_EQ(child.Rect().Size(), (Vector2{780, 990}));
  plain.AddComponent<RectTransform>().sizeDelta = {50, 50};
  EXPECT_EQ(child.Rect().Size(), (Vector2{30, 40}));
}

TEST_F(RectTransformTest, WithoutCanvasTheScreenIsTheParent) {
  RectTransform& loose = CreateUiObject("Loose");
  loose.anchorMin = {0, 0};
  loose.anchorMax = {1, 1};
  loose.sizeDelta = {0, 0};
  EXPECT_EQ(loose.ScreenRect(), (engine::Rect{0, 0, 800, 1000}));
}

}  // namespace
}  // namespace engine::ui
