// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/animation/ButtonAnimation.h"
#include "core/animation/ButtonFilterToggle.h"
#include "core/animation/ButtonPopController.h"
#include "core/animation/PopDialog.h"
#include "core/animation/SpriteAnimController.h"
#include "core/animation/ToolTipController.h"
#include "core/animation/VerticalLayoutHeightController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::testing::Harness;
using engine::ui::RectTransform;

// Builds a sprite that is told apart by its path alone. harness.SpriteOf() reports that path for
// the image on screen, so the tests compare short names such as "f0"; the size of 10 x 10 plays no
// part in them.
engine::ui::SpriteRef SpriteOf(std::string path) {
  return std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{std::move(path), 10, 10, {}});
}

// One widget "Canvas/Widget" of 200 x 100 in the middle of the screen, with an image.
class SmallWidgetsTest : public CoreUiTest {
 protected:
  // The sprite "start" is the baseline: a widget that still shows it was not changed by the
  // component under test.
  SmallWidgetsTest() {
    widget.sizeDelta = {200, 100};
    image.sprite = SpriteOf("start");
  }

  // Declared before image, whose initialiser adds the component to this widget's object.
  RectTransform& widget = engine::ui::CreateUiObject("Widget", canvas);
  engine::ui::Image& image = widget.Owner().AddComponent<engine::ui::Image>();
};

TEST_F(SmallWidgetsTest, ButtonPopControllerPressesAndReleasesWithinATenth) {
  widget.Owner().AddComponent<ButtonPopController>();
  auto& events = engine::ui::EventSystem::Current();
  const engine::Vector2 centre{540, 960};
  events.PointerDown(centre);
  // Press and release take 0.05 seconds each. The added frame covers the start of the tween at the
  // next update.
  harness.Seconds(0.05 + Harness::kFrameSeconds);
  EXPECT_NEAR(widget.localScale.x, 0.95f, 1e-4);
  events.PointerUp(centre);
  harness.Seconds(0.05 + Harness::kFrameSeconds);
  EXPECT_NEAR(widget.localScale.x, 1, 1e-4);
}

// On a clock that starts at the first Init(), the second call comes at 1 second and the widget
// hides at 2, not at 3: calling again while it shows does not prolong the wait.
TEST_F(SmallWidgetsTest, ToolTipHidesTwoSecondsAfterTheFirstInit) {
  widget.Owner().SetActive(false);
  auto& tooltip = widget.Owner().AddComponent<ToolTipController>();
  tooltip.Init();
  EXPECT_TRUE(harness.IsActive("Canvas/Widget"));
  harness.Seconds(1);
  tooltip.Init();
  harness.Seconds(1 - Harness::kFrameSeconds);
  EXPECT_TRUE(harness.IsActive("Canvas/Widget"));
  harness.Frames(1);
  EXPECT_FALSE(harness.IsActive("Canvas/Widget")) << "the first wait hides it";
  // This third call comes 2 seconds in. Had the wait of the second call survived the hide, it
  // would end at 3 seconds and hide the widget after 1 second; still being visible after 1.5 rules
  // that out.
  tooltip.Init();
  harness.Seconds(1.5);
  EXPECT_TRUE(harness.IsActive("Canvas/Widget")) << "the second wait ended with the hide";
  harness.Seconds(0.5);
  EXPECT_FALSE(harness.IsActive("Canvas/Widget"));
}

TEST_F(SmallWidgetsTest, SpriteAnimControllerCyclesItsFramesWhileActive) {
  // Hidden while the component is added and filled, so that it first wakes with its frames in
  // place. The image is disabled to show that waking enables it.
  widget.Owner().SetActive(false);
  image.SetEnabled(false);
  auto& anim = widget.Owner().AddComponent<SpriteAnimController>();
  anim.animSprites = {SpriteOf("f0"), SpriteOf("f1"), SpriteOf("f2")};
  widget.Owner().SetActive(true);
  EXPECT_EQ(SpriteAnimController::Instance.Get(), &anim);
  EXPECT_TRUE(image.Enabled());
  std::string shown;
  // Each pass samples first and then waits one frame time of 0.05 seconds. After the fifth sample,
  // "f1", the last wait moves on to "f2", and that is the sprite on which the widget stops once
  // hidden.
  for (int i = 0; i < 5; ++i) {
    shown += harness.SpriteOf("Canvas/Widget") + " ";
    harness.Seconds(0.05);
  }
  EXPECT_EQ(shown, "f0 f1 f2 f0 f1 ");
  widget.Owner().SetActive(false);
  harness.Seconds(0.2);
  EXPECT_EQ(harness.SpriteOf("Canvas/Widget"), "f2") << "the routine ended with the object's activity";
}

TEST_F(SmallWidgetsTest, SpriteAnimControllerWithoutFramesShowsNothingNew) {
  // animSprites stays empty while the object is active, so the routine has to cope with having no
  // frame to show.
  widget.Owner().AddComponent<SpriteAnimController>();
  harness.Seconds(0.2);
  EXPECT_EQ(harness.SpriteOf("Canvas/Widget"), "start");
}

TEST_F(SmallWidgetsTest, ButtonFilterToggleFlipsItsSpriteAndRunsTheAction) {
  widget.Owner().AddComponent<engine::ui::Button>();
  // The state and both sprites are set before the toggle wakes, because waking is what puts the
  // sprite for the stored state on the image.
  widget.Owner().SetActive(false);
  auto& toggle = widget.Owner().AddComponent<ButtonFilterToggle>();
  toggle.ImgOn = SpriteOf("on");
  toggle.ImgOff = SpriteOf("off");
  toggle._IsOn = true;
  widget.Owner().SetActive(true);
  EXPECT_EQ(harness.SpriteOf("Canvas/Widget"), "on") << "the stored state shows when it wakes";
  int clicked = 0;
  toggle.OnClick([&clicked] { ++clicked; });

  harness.Tap("Canvas/Widget");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(harness.SpriteOf("Canvas/Widget"), "off");
  EXPECT_EQ(clicked, 1);

  toggle.SetIsInteractable(false);
  // TryTap() has a value here, where the button takes no input; Tap() is kept for the taps that
  // must land.
  EXPECT_TRUE(harness.TryTap("Canvas/Widget").has_value());
  toggle.SetIsInteractable(true);
  toggle.SetIsEnable(false);
  EXPECT_FALSE(widget.Owner().GetComponent<engine::ui::Button>()->Enabled());
  toggle.SetIsEnable(true);

  toggle.SetActive(false);
  // Raises the event directly, since an inactive object cannot be tapped. That checks the listener
  // itself and not the hit test.
  widget.Owner().GetComponent<engine::ui::Button>()->onClick.Raise();
  EXPECT_EQ(clicked, 1) << "no listener while inactive";
  toggle.SetActive(true);
  // Activating again must add exactly one listener. With two, this tap would bring clicked to 3
  // and flip the state twice, leaving it off; with one, the state goes from on to off at the first
  // tap and back to on here.
  harness.Tap("Canvas/Widget");
  EXPECT_EQ(clicked, 2) << "one listener again, not two";
  EXPECT_TRUE(toggle.isOn());
}

TEST_F(SmallWidgetsTest, ButtonAnimationShakesAfterFiveSecondsAndSettlesWhenHidden) {
  widget.Owner().SetActive(false);
  auto& animation = widget.Owner().AddComponent<ButtonAnimation>();
  animation.delay = 0.5f;
  widget.Owner().SetActive(true);
  // Stops just short of the five seconds; the next wait crosses them to 5.1, and the one after
  // looks again at 6.2 to catch a repeated shake.
  harness.Seconds(4.9);
  EXPECT_EQ(widget.localScale, (engine::Vector3{1, 1, 1}));
  harness.Seconds(0.2);
  EXPECT_NE(widget.localScale, (engine::Vector3{1, 1, 1})) << "shaking";
  harness.Seconds(1.1);
  EXPECT_NE(widget.localScale, (engine::Vector3{1, 1, 1})) << "again and again";
  // Hiding in the middle of a shake has to restore the scale, otherwise the button would keep the
  // distorted size it had at that moment.
  widget.Owner().SetActive(false);
  EXPECT_EQ(widget.localScale, (engine::Vector3{1, 1, 1}));
}

TEST_F(SmallWidgetsTest, PopDialogPopsEachTimeItsObjectShows) {
  widget.Owner().AddComponent<PopDialog>();
  // Switching the object off and on at the end of a pass starts the pop that the next pass
  // measures. The second pass would fail if the pop ran only on the first showing.
  for (int shown = 0; shown < 2; ++shown) {
    harness.Frames(1);
    EXPECT_FLOAT_EQ(widget.localScale.x, 0.9f);
    harness.Seconds(0.35);
    EXPECT_NEAR(widget.localScale.x, 1, 1e-4);
    widget.Owner().SetActive(false);
    widget.Owner().SetActive(true);
  }
}

TEST_F(SmallWidgetsTest, PopDialogHoldsAContentSizeFitterOffWhileItPops) {
  // Both components are added while the object is hidden, so the fitter is already there when
  // PopDialog wakes and looks for it.
  widget.Owner().SetActive(false);
  auto& fitter = widget.Owner().AddComponent<engine::ui::ContentSizeFitter>();
  widget.Owner().AddComponent<PopDialog>();
  widget.Owner().SetActive(true);
  harness.Frames(1);
  EXPECT_FALSE(fitter.Enabled());
  // Together with the frame above this makes 0.3 seconds in all, the last moment at which the
  // fitter is still off; the single frame that follows turns it on again.
  harness.Seconds(0.3 - Harness::kFrameSeconds);
  EXPECT_FALSE(fitter.Enabled());
  harness.Frames(1);
  EXPECT_TRUE(fitter.Enabled());
}

TEST_F(SmallWidgetsTest, VerticalLayoutHeightSumsActiveChildrenPlusAHundredEveryFrame) {
  auto& list = widget.Owner().AddComponent<VerticalLayoutHeightController>();
  for (float height : {100.0f, 50.0f, 70.0f}) {
    engine::ui::CreateUiObject("Row", widget).sizeDelta = {200, height};
  }
  // Hiding the row of 70 leaves 100 + 50, and the fixed 100 on top gives 250. With the row shown
  // again the sum is 220 + 100 = 320.
  widget.Owner().Child(2).SetActive(false);
  harness.Frames(1);
  EXPECT_EQ(widget.Rect().height, 250);
  EXPECT_EQ(list.ActiveChildCount, 2);
  EXPECT_FALSE(list.IsHeightCalculated);
  // Spoils the height on purpose. IsHeightCalculated stays false, so the next frame computes 250
  // anew and overwrites the 10; the width of 200 is left alone.
  widget.sizeDelta.y = 10;
  harness.Frames(1);
  EXPECT_EQ(widget.Rect().height, 250) << "never settles: set again each frame";
  EXPECT_EQ(widget.Rect().width, 200);
  widget.Owner().Child(2).SetActive(true);
  harness.Frames(1);
  EXPECT_EQ(widget.Rect().height, 320);
  EXPECT_EQ(list.ActiveChildCount, 3);
}

}  // namespace
}  // namespace ludo
