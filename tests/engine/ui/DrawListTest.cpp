// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

// Checks which graphics the draw list holds, in what order, and with what colour and clip. Tests
// of order and presence reduce the list to object names through this helper, while the others read
// the items directly. The list is asked for again after each change to the scene, mostly without
// running a frame, so it has to reflect the objects as they are at the call.
std::vector<std::string> DrawnNames() {
  std::vector<std::string> names;
  for (const DrawItem& item : DrawList()) {
    names.push_back(item.graphic->Owner().Name());
  }
  return names;
}

using Names = std::vector<std::string>;

// The root canvas is made by the scene base, which is complete before this member is initialised.
// Being first, it precedes the canvases that tests add later.
class DrawListTest : public ::testing::Test, public UiTestScene {
 protected:
  RectTransform& root = AddCanvas("Canvas");
};

TEST_F(DrawListTest, ParentsFirstThenSiblingsInOrder) {
  Image& back = AddImage(root, "Back", {0, 0, 100, 100});
  AddImage(back.Transform(), "BackChild", {0, 0, 10, 10});
  AddImage(root, "Front", {0, 0, 100, 100});
  EXPECT_EQ(DrawnNames(), (Names{"Back", "BackChild", "Front"}));
  // Moving the parent takes its child along, so the child still follows it directly.
  back.Owner().SetAsLastSibling();
  EXPECT_EQ(DrawnNames(), (Names{"Front", "Back", "BackChild"}));
}

TEST_F(DrawListTest, CanvasesDrawBySortingOrderThenTreeOrder) {
  AddImage(root, "InDefault", {0, 0, 10, 10});
  // The canvases are created out of their drawing order on purpose. The root and AlsoDefault tie,
  // and the tie goes to the one that comes first in the tree.
  AddImage(AddCanvas("Top", 5), "InTop", {0, 0, 10, 10});
  AddImage(AddCanvas("Bottom", -1), "InBottom", {0, 0, 10, 10});
  AddImage(AddCanvas("AlsoDefault", 0), "InAlsoDefault", {0, 0, 10, 10});
  EXPECT_EQ(DrawnNames(), (Names{"InBottom", "InDefault", "InAlsoDefault", "InTop"}));

  // A nested canvas draws inline until it overrides the sorting.
  RectTransform& nestedRect = CreateUiObject("Nested", root);
  Canvas& nested = nestedRect.Owner().AddComponent<Canvas>();
  // The order of 10 has no effect yet: the content stays between its siblings in the root canvas.
  nested.sortingOrder = 10;
  AddImage(nestedRect, "InNested", {0, 0, 10, 10});
  AddImage(root, "AfterNested", {0, 0, 10, 10});
  EXPECT_EQ(DrawnNames(),
            (Names{"InBottom", "InDefault", "InNested", "AfterNested", "InAlsoDefault", "InTop"}));
  // Now 10 counts against the other canvases and beats Top's 5, so InNested leaves its place
  // before AfterNested and goes last.
  nested.overrideSorting = true;
  EXPECT_EQ(DrawnNames(),
            (Names{"InBottom", "InDefault", "AfterNested", "InAlsoDefault", "InTop", "InNested"}));
}

TEST_F(DrawListTest, InactiveDisabledAndUncanvassedAreNotDrawn) {
  Image& hidden = AddImage(root, "Hidden", {0, 0, 10, 10});
  AddImage(hidden.Transform(), "UnderHidden", {0, 0, 10, 10});
  // Deactivating the parent also removes the active child under it.
  hidden.Owner().SetActive(false);
  AddImage(root, "Disabled", {0, 0, 10, 10}).SetEnabled(false);
  // A plain object between the canvas and a UI object cuts off what is below it, even though the
  // canvas is still an ancestor.
  Object& plain = Object::Create("Plain", &root.Owner());
  AddImage(CreateUiObject("UnderPlain", &plain), "Deeper", {0, 0, 10, 10});
  AddImage(CreateUiObject("NoCanvas"), "OutsideCanvas", {0, 0, 10, 10});
  AddImage(root, "Shown", {0, 0, 10, 10});
  EXPECT_EQ(DrawnNames(), (Names{"Shown"}));
  root.Owner().GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(DrawnNames(), (Names{}));
}

TEST_F(DrawListTest, ColourTintAndGroupAlphaMultiply) {
  RectTransform& panel = CreateUiObject("Panel", root);
  panel.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
  RectTransform& inner = CreateUiObject("Inner", panel);
  inner.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& image = AddImage(inner, "Image", {0, 0, 10, 10});
  image.color = {1, 0.5f, 1, 0.8f};
  image.SetTint({0.5f, 1, 1, 0.5f});
  const std::vector<DrawItem> items = DrawList();
  ASSERT_EQ(items.size(), 1u);
  // Colour and tint multiply per channel, and both groups scale the alpha: 0.8 * 0.5 * 0.5 * 0.5 =
  // 0.1.
  EXPECT_EQ(items[0].color, (Color{0.5f, 0.5f, 1, 0.8f * 0.5f * 0.25f}));
  EXPECT_FLOAT_EQ(harness.AlphaOf("Canvas/Panel/Inner/Image"), 0.1f);
  // Inner has no graphic, so only the two groups count: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(harness.AlphaOf("Canvas/Panel/Inner"), 0.25f);
}

TEST_F(DrawListTest, ComponentsAddedOrRemovedLaterCount) {
  Image& image = AddImage(root, "Image", {0, 0, 10, 10});
  Object& object = image.Owner();
  EXPECT_EQ(DrawList().size(), 1u);
  object.AddComponent<CanvasGroup>().alpha = 0.5f;
  EXPECT_EQ(DrawList()[0].color.a, 0.5f);
  // This removes the component and not its object, which is why the object can take a Text below.
  // The result is read after a frame has run.
  image.Destroy();
  harness.Frames(1);
  EXPECT_EQ(DrawList().size(), 0u);
  Text& text = object.AddComponent<Text>();
  EXPECT_EQ(DrawList()[0].graphic, &text);
}

TEST_F(DrawListTest, MasksClipWhatIsBelowThem) {
  Image& viewport = AddImage(root, "Viewport", {100, 100, 200, 200});
  Mask& mask = viewport.Owner().AddComponent<Mask>();
  RectTransform& inner = CreateUiObject("Inner", viewport.Transform());
  UiTestScene::Place(inner, {50, 50, 500, 500});
  inner.Owner().AddComponent<RectMask2D>();
  AddImage(inner, "Content", {0, 0, 10, 10});
  std::vector<DrawItem> items = DrawList();
  ASSERT_EQ(items.size(), 2u);
  // A mask clips what is below it but not the graphic on its own object.
  EXPECT_FALSE(items[0].clip);
  EXPECT_TRUE(items[0].visible);
  // Viewport covers 100 to 300 on both axes and Inner 150 to 650. Nested masks intersect, which
  // leaves 150 to 300, a size of 150.
  EXPECT_EQ(items[1].clip, (engine::Rect{150, 150, 150, 150}));

  mask.showMaskGraphic = false;
  items = DrawList();
  // The hidden mask graphic stays in the list, marked as not visible, so the indices of the other
  // items don't shift.
  EXPECT_FALSE(items[0].visible);
  mask.SetEnabled(false);
  // With the outer mask disabled only Inner's own rectangle clips, at its full 500 x 500.
  EXPECT_EQ(DrawList()[1].clip, (engine::Rect{150, 150, 500, 500}));
}

}  // namespace
}  // namespace engine::ui
