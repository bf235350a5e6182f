// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

// Left edge and width in the group, which sits at the screen's origin.
struct Span {
  float start;
  float length;
};

Span Horizontally(const RectTransform& rect) {
  const engine::Rect on = rect.ScreenRect();
  return {on.x, on.width};
}

// From the top of a group `height` tall.
Span Vertically(const RectTransform& rect, float height) {
  const engine::Rect on = rect.ScreenRect();
  // Screen y grows upwards, so the distance from the top is the group's height less the
  // rectangle's upper edge. A child 40 tall whose y is 35 starts at 100 - 75 = 25.
  return {height - (on.y + on.height), on.height};
}

void ExpectSpans(const std::vector<Span>& actual, const std::vector<Span>& expected,
                 const std::string& what) {
  // An ASSERT leaves only this helper, not the calling test, but it keeps the loop from reading
  // past the shorter vector.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].start, expected[i].start, 0.01) << what << " child " << i;
    EXPECT_NEAR(actual[i].length, expected[i].length, 0.01) << what << " child " << i;
  }
}

LayoutElement& Wants(RectTransform& rect, float min, float preferred, float flexible = -1) {
  LayoutElement& element = rect.Owner().AddComponent<LayoutElement>();
  element.minWidth = element.minHeight = min;
  element.preferredWidth = element.preferredHeight = preferred;
  element.flexibleWidth = element.flexibleHeight = flexible;
  return element;
}

class LayoutTest : public ::testing::Test, public UiTestScene {
 protected:
  // Has to stay above group, whose initializer uses it: members are initialized in the order they
  // are declared.
  RectTransform& root = AddCanvas("Canvas");
  RectTransform& group = Place(CreateUiObject("Group", root), {0, 0, 400, 100});

  std::vector<RectTransform*> Children(int count) {
    std::vector<RectTransform*> children;
    for (int i = 0; i < count; ++i) {
      children.push_back(&CreateUiObject("Child" + std::to_string(i), group));
    }
    return children;
  }
};

TEST(HorizontalLayoutTest, SharesTheRowTable) {
  // The squeezed row shows the sharing rule in numbers: 160 less padding 20 and spacing 10 leaves
  // 130, which is halfway between the minimum sum 60 and the preferred sum 200, so the widths are
  // 20 + 30 / 2 = 35 twice and 20 + 80 / 2 = 60. In the expanded row the 170 left over is split
  // evenly by three. Below the minimum the children keep 20 each and run past the row's end.
  const struct {
    const char* what;
    float width;
    bool control;
    bool expand;
    TextAnchor alignment;
    std::vector<Span> spans;
  } cases[] = {
      // Preferred 50, 50, 100 with padding 10 + 10 and spacing 5 take 230 of 400.
      {"preferred, left", 400, true, false, TextAnchor::UpperLeft, {{10, 50}, {65, 50}, {120, 100}}},
      {"preferred, centred", 400, true, false, TextAnchor::UpperCenter, {{95, 50}, {150, 50}, {205, 100}}},
      {"preferred, right", 400, true, false, TextAnchor::LowerRight, {{180, 50}, {235, 50}, {290, 100}}},
      {"expanded",
       400,
       true,
       true,
       TextAnchor::UpperLeft,
       {{10, 50 + 170 / 3.0f}, {65 + 170 / 3.0f, 50 + 170 / 3.0f}, {120 + 340 / 3.0f, 100 + 170 / 3.0f}}},
      // Between the min total (90) and the preferred total (230): halfway from min to preferred.
      {"squeezed", 160, true, false, TextAnchor::UpperLeft, {{10, 35}, {50, 35}, {90, 60}}},
      {"below min", 50, true, true, TextAnchor::UpperLeft, {{10, 20}, {35, 20}, {60, 20}}},
      // Not controlled: sizes stay 30 and only positions follow.
      {"uncontrolled", 400, false, false, TextAnchor::UpperLeft, {{10, 30}, {45, 30}, {80, 30}}},
      {"uncontrolled, expanded cells, centred",
       400,
       false,
       true,
       TextAnchor::MiddleCenter,
       {{10 + 280 / 6.0f, 30},
        {10 + (30 + 280 / 3.0f + 5) + 280 / 6.0f, 30},
        {10 + 2 * (30 + 280 / 3.0f + 5) + 280 / 6.0f, 30}}},
  };
  for (const auto& c : cases) {
    const UiTestScene scene;
    RectTransform& row =
        UiTestScene::Place(CreateUiObject("Row", UiTestScene::AddCanvas("Canvas")), {0, 0, c.width, 100});
    HorizontalLayoutGroup& layout = row.Owner().AddComponent<HorizontalLayoutGroup>();
    layout.padding = {10, 10, 0, 0};
    layout.spacing = 5;
    layout.childControlWidth = c.control;
    layout.childForceExpandWidth = c.expand;
    layout.childAlignment = c.alignment;
    std::vector<RectTransform*> children;
    for (const float preferred : {50.0f, 50.0f, 100.0f}) {
      RectTransform& child = CreateUiObject("Child", row);
      // Unlike the minimum of 20 and the preferred 50 or 100, so a width of 30 in the result shows
      // that the group left the size alone.
      child.sizeDelta = {30, 30};
      Wants(child, 20, preferred);
      children.push_back(&child);
    }
    LayoutRebuilder::ForceRebuild(row);
    std::vector<Span> spans;
    for (const RectTransform* child : children) {
      spans.push_back(Horizontally(*child));
    }
    ExpectSpans(spans, c.spans, c.what);
  }
}

// Across the row there is nothing to share: each child is fitted into the inner height by itself,
// so one child's wish of 400 does not shrink the other.
TEST_F(LayoutTest, AcrossTheRowChildrenFillOrKeepTheirPreferredSize) {
  HorizontalLayoutGroup& layout = group.Owner().AddComponent<HorizontalLayoutGroup>();
  layout.padding = {0, 0, 10, 20};
  layout.childAlignment = TextAnchor::MiddleLeft;
  std::vector<RectTransform*> children = Children(2);
  Wants(*children[0], 10, 40);
  Wants(*children[1], 10, 400);
  layout.childForceExpandHeight = false;
  LayoutRebuilder::ForceRebuild(group);
  // Inner height 70: the first keeps 40 and is centred in it, the second is cut to 70.
  ExpectSpans({Vertically(*children[0], 100), Vertically(*children[1], 100)}, {{25, 40}, {10, 70}}, "fit");
  layout.childForceExpandHeight = true;
  LayoutRebuilder::ForceRebuild(group);
  ExpectSpans({Vertically(*children[0], 100), Vertically(*children[1], 100)}, {{10, 70}, {10, 70}}, "expand");
}

// The placement reuses the sizes its input pass measured; children that changed since are measured again.
TEST_F(LayoutTest, PlacingAfterTheChildrenChangedMeasuresThemAgain) {
  HorizontalLayoutGroup& layout = group.Owner().AddComponent<HorizontalLayoutGroup>();
  layout.childForceExpandWidth = false;
  std::vector<RectTransform*> children = Children(2);
  Wants(*children[0], 10, 40);
  Wants(*children[1], 10, 60);
  layout.CalculateLayoutInput(Axis::Horizontal);
  // One child leaves and another joins, so the group has two children taking part both before and
  // after. Comparing only the count with the measured pass would miss the change and place the new
  // child at an old size.
  children[0]->Owner().SetActive(false);
  RectTransform& added = CreateUiObject("Added", group);
  Wants(added, 10, 80);
  layout.SetLayout(Axis::Horizontal);
  ExpectSpans({Horizontally(*children[1]), Horizontally(added)}, {{0, 60}, {60, 80}}, "changed");

  // A placement without its input pass measures too.
  children[0]->Owner().SetActive(true);
  // The reactivated child takes its first place again, as its order among the siblings never
  // changed: starts are 0, 40 and 40 + 60 = 100.
  layout.SetLayout(Axis::Horizontal);
  ExpectSpans({Horizontally(*children[0]), Horizontally(*children[1]), Horizontally(added)},
              {{0, 40}, {40, 60}, {100, 80}}, "no input pass");
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndSkipsWhatTakesNoPart) {
  group.sizeDelta = {100, 400};
  VerticalLayoutGroup& layout = group.Owner().AddComponent<VerticalLayoutGroup>();
  layout.padding = {0, 0, 20, 0};
  layout.spacing = 10;
  layout.childForceExpandHeight = false;
  std::vector<RectTransform*> children = Children(4);
  for (RectTransform* child : children) {
    Wants(*child, 0, 50);
  }
  children[1]->Owner().SetActive(false);
  // Neither this child nor the inactive one leaves a gap or adds spacing, so the last child starts
  // at 20 + 50 + 10 = 80.
  children[2]->Owner().GetComponent<LayoutElement>()->ignoreLayout = true;
  children[2]->sizeDelta = {7, 7};
  LayoutRebuilder::ForceRebuild(group);
  ExpectSpans({Vertically(*children[0], 400), Vertically(*children[3], 400)}, {{20, 50}, {80, 50}}, "stack");
  EXPECT_EQ(children[2]->Rect().Size(), (Vector2{7, 7}));
  EXPECT_FLOAT_EQ(layout.PreferredSize(Axis::Vertical), 20 + 50 + 10 + 50);
  // The children prefer 50, yet fill the group's width of 100, since only the vertical expansion
  // was turned off.
  EXPECT_FLOAT_EQ(Horizontally(*children[0]).length, 100);
}

TEST_F(LayoutTest, FitterGrowsAListToItsWrappedTexts) {
  group.sizeDelta = {55, 10};
  VerticalLayoutGroup& layout = group.Owner().AddComponent<VerticalLayoutGroup>();
  layout.padding = {0, 0, 5, 5};
  layout.spacing = 2;
  layout.childForceExpandHeight = false;
  // Only the height is fitted. The width stays what the test sets, and it has to be settled first,
  // because the wrapped height depends on it.
  group.Owner().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (const char* words : {"one", "two three four"}) {
    Text& text = CreateUiObject("Text", group).Owner().AddComponent<Text>();
    text.fontSize = 20;  // 11 units a character, lines of 24: 55 holds five characters
    text.text = words;
  }
  harness.Frames(1);  // every frame is laid out before it is drawn
  // "one" is one line; "two three four" wraps into three at the width the group gave it.
  EXPECT_FLOAT_EQ(group.Rect().height, 5 + 24 + 2 + 3 * 24 + 5);
  group.sizeDelta.x = 1000;
  harness.Frames(1);
  EXPECT_FLOAT_EQ(group.Rect().height, 5 + 24 + 2 + 24 + 5);
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
  // Three columns take 3 x 100 + 2 x 10 = 320 of the 330; a fourth would need 430.
  group.sizeDelta = {330, 500};
  GridLayoutGroup& grid = group.Owner().AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  const std::vector<RectTransform*> children = Children(5);
  const auto spans = [&] {
    LayoutRebuilder::ForceRebuild(group);
    std::vector<Span> found;
    for (const RectTransform* child : children) {
      // A span here holds a position, not a start and a length: the left edge and the distance
      // from the group's top.
      found.push_back({Horizontally(*child).start, Vertically(*child, 500).start});
    }
    return found;
  };
  ExpectSpans(spans(), {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}, "upper left, rows first");
  // The corner changes the filling order inside the block of cells, not where the block sits: it
  // stays at the upper left, with the first child in its bottom-right cell at 220, 60.
  grid.startCorner = GridLayoutGroup::Corner::LowerRight;
  ExpectSpans(spans(), {{220, 60}, {110, 60}, {0, 60}, {220, 0}, {110, 0}}, "lower right");
  grid.startCorner = GridLayoutGroup::Corner::UpperLeft;
  grid.startAxis = Axis::Vertical;
  // The count is left at its default, which the expected spans show to be two. Five children in
  // columns of two make three columns.
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.childAlignment = TextAnchor::MiddleCenter;
  // Two rows, three columns (320 wide, 110 tall) centred in 330 x 500.
  ExpectSpans(spans(), {{5, 195}, {5, 255}, {115, 195}, {115, 255}, {225, 195}}, "columns first, centred");
  EXPECT_EQ(children[0]->Rect().Size(), (Vector2{100, 50}));
}

TEST_F(LayoutTest, GridAsksForItsConstrainedSize) {
  GridLayoutGroup& grid = group.Owner().AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 10};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  ContentSizeFitter& fitter = group.Owner().AddComponent<ContentSizeFitter>();
  fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Five children in two columns need three rows, so the group becomes 2 x 100 + 10 = 210 wide and
  // 3 x 50 + 2 x 10 = 170 tall.
  Children(5);
  LayoutRebuilder::ForceRebuild(group);
  EXPECT_EQ(group.Rect().Size(), (Vector2{210, 170}));
}

}  // namespace
}  // namespace engine::ui
