// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/animation/AnimationController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::Ref;
using engine::testing::Harness;
using engine::ui::RectTransform;

// A style that neither the open nor the close acts on. The cast is needed to pass such a value
// through the enum type.
constexpr auto kUndefined = static_cast<AnimationStyle>(7);

// An inactive dialog "Canvas/Dialog" with its animated panel "MainPanel", which carries an image.
class AnimationControllerTest : public CoreUiTest {
 protected:
  // The panel starts off centre so that a pop's move shows: x has to go from 120 to 0 while y
  // keeps its 40. The dialog starts hidden, as it is before a first open. The member initialisers
  // below have already run here, so both references are bound.
  AnimationControllerTest() {
    panel.Owner().AddComponent<engine::ui::Image>();
    panel.anchoredPosition = {120, 40};
    dialog.SetActive(false);
  }

  // Showing the dialog is the callback's work and not the controller's, so the dialog's activity
  // tells whether the callback ran. The Ref yields null once the dialog is destroyed, which a
  // plain reference could not; the counter goes through this and needs the fixture alive.
  void Open(AnimationStyle style) {
    AnimationController::OpenAnimate(panel, style, [this, dialog = Ref<engine::Object>(&dialog)] {
      ++opened;
      if (engine::Object* alive = dialog.Get()) {
        alive->SetActive(true);
      }
    });
  }
  // Counterpart of Open(): the dialog is hidden only if the close runs to the point where it calls
  // back. A cancelled close therefore leaves it active.
  void Close(AnimationStyle style) {
    AnimationController::CloseAnimate(panel, style, [this, dialog = Ref<engine::Object>(&dialog)] {
      ++closed;
      if (engine::Object* alive = dialog.Get()) {
        alive->SetActive(false);
      }
    });
  }
  float Scale() const { return panel.localScale.x; }
  float ImageAlpha() const { return panel.Owner().GetComponent<engine::ui::Image>()->color.a; }

  // Has to stay above panel, whose initialiser uses it as parent; members are initialised in the
  // order of their declaration.
  engine::Object& dialog = engine::ui::CreateUiObject("Dialog", canvas).Owner();
  RectTransform& panel = engine::ui::CreateUiObject("MainPanel", *dialog.GetComponent<RectTransform>());
  int opened = 0;
  int closed = 0;
};

TEST_F(AnimationControllerTest, PopOpenShowsAtHalfSizeWhenTheSequenceStarts) {
  Open(AnimationStyle::Pop);
  EXPECT_EQ(opened, 0) << "the sequence starts at the next tween update";
  EXPECT_FALSE(harness.IsActive("Canvas/Dialog"));
  harness.Frames(1);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(harness.IsActive("Canvas/Dialog/MainPanel"));
  EXPECT_EQ(panel.localScale, (engine::Vector3{0.5f, 0.5f, 1}));
  EXPECT_EQ(panel.anchoredPosition, (engine::Vector2{0, 40})) << "x only goes to the centre";
  // A linear tween from 0.5 to 1 would stand at only 0.75 here, so the bound of 0.9 tells the
  // easing apart.
  harness.Seconds(AnimationController::Speed / 2);
  EXPECT_GT(Scale(), 0.9f) << "out-back covers most of the way early";
  harness.Seconds(AnimationController::Speed / 2);
  EXPECT_NEAR(Scale(), 1, 1e-4);
  EXPECT_EQ(opened, 1);
}

TEST_F(AnimationControllerTest, PopCloseSwellsThenShrinksAndFadesThenCloses) {
  dialog.SetActive(true);
  Close(AnimationStyle::Pop);
  harness.Frames(1);
  harness.Seconds(AnimationController::Speed * 0.5);
  EXPECT_NEAR(Scale(), 1.05f, 1e-4) << "the first half ends swollen";
  EXPECT_FLOAT_EQ(ImageAlpha(), 1);
  EXPECT_EQ(closed, 0);
  harness.Frames(1);  // the second half begins at the update after the first ended
  // One frame short of the end of the second half, so that the next single frame pins down when
  // the callback comes.
  harness.Seconds(AnimationController::Speed * 0.5 - Harness::kFrameSeconds);
  EXPECT_EQ(closed, 0);
  // The callback follows the scale and does not wait for the fade. The scale's half is 0.5 of
  // Speed, the fade 1 / 1.5 = 0.667 of it; a linear fade from 1 to 0 would be 75% done here, with
  // about 0.25 left.
  EXPECT_GT(ImageAlpha(), 0.2f) << "the fade takes Speed / 1.5, longer than the scale";
  harness.Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_NEAR(Scale(), 0.5f, 1e-4);
  EXPECT_FALSE(harness.IsActive("Canvas/Dialog"));
}

TEST_F(AnimationControllerTest, SlidesComeInAndGoOutByOneScreenWidth) {
  const struct {
    AnimationStyle style;
    float side;  // -1 left, +1 right
  } cases[] = {{AnimationStyle::LeftSlide, -1}, {AnimationStyle::RightSlide, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::json::EnumName(c.style).value_or("?"));
    // The counters run on across cases, while each case expects exactly one open and one close.
    opened = closed = 0;
    // The size a pop close leaves behind. A slide does not animate the scale, so it has to set it
    // back to 1 or the panel would come in at half size.
    panel.localScale = {0.5f, 0.5f, 0.5f};
    dialog.SetActive(false);
    Open(c.style);
    EXPECT_EQ(opened, 1) << "a slide opens at once";
    EXPECT_EQ(panel.anchoredPosition.x, c.side * kScreenWidth);
    EXPECT_EQ(panel.localScale, (engine::Vector3{1, 1, 1}));
    // The extra frame is there because the tween begins at the update after the call.
    harness.Seconds(AnimationController::Speed + Harness::kFrameSeconds);
    EXPECT_NEAR(panel.anchoredPosition.x, 0, 1e-3);

    // The panel leaves on the side it came from: with LeftSlide it ends at -1 * kScreenWidth. The
    // callback comes one frame after Speed has passed, again because of the late start.
    Close(c.style);
    harness.Seconds(AnimationController::Speed);
    EXPECT_EQ(closed, 0);
    harness.Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel.anchoredPosition.x, c.side * kScreenWidth);
  }
}

TEST_F(AnimationControllerTest, AnUndefinedStyleDoesNothingAndNeverCloses) {
  // A faded image, as an interrupted close could leave it. The open restores the alpha before it
  // looks at the style, or at least regardless of it.
  panel.Owner().GetComponent<engine::ui::Image>()->color.a = 0.3f;
  Open(kUndefined);
  harness.Seconds(1);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(harness.IsActive("Canvas/Dialog"));
  EXPECT_FLOAT_EQ(ImageAlpha(), 1) << "the image is still reset";

  dialog.SetActive(true);
  // A caller that hides its dialog in the callback gets no callback for such a value, so the
  // dialog remains on screen.
  Close(kUndefined);
  harness.Seconds(1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(harness.IsActive("Canvas/Dialog")) << "the dialog stays open";
  EXPECT_EQ(panel.localScale, (engine::Vector3{1, 1, 1}));
}

TEST_F(AnimationControllerTest, AnOpenCutsACloseShortWithoutFadeOrOnClose) {
  const struct {
    const char* name;
    AnimationStyle close;
    // Chooses which part of the close is cut off. These are plain seconds and not fractions of
    // Speed, so a change of Speed can move a case into another phase than its name says.
    double after;  // seconds into the close
  } cases[] = {
      {"while swelling", AnimationStyle::Pop, 0.1},
      {"while fading", AnimationStyle::Pop, 0.25},
      {"while sliding", AnimationStyle::LeftSlide, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closed = 0;
    dialog.SetActive(true);
    Close(c.close);
    harness.Seconds(c.after);
    Open(AnimationStyle::Pop);
    // Long enough for the old close to have finished had it survived. That closed is still 0
    // afterwards shows that the open dropped its callback too, and did not just hide its effect.
    harness.Seconds(1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(harness.IsActive("Canvas/Dialog"));
    EXPECT_FLOAT_EQ(ImageAlpha(), 1) << "a quick reopen is not left faded";
    EXPECT_NEAR(Scale(), 1, 1e-4);
    EXPECT_EQ(panel.anchoredPosition.x, 0);
  }
}

TEST_F(AnimationControllerTest, PopDialogPopsFromNineTenths) {
  dialog.SetActive(true);
  AnimationController::PopDialog(panel);
  // The first update applies the starting scale of 0.9; the pop then has 0.35 seconds to reach
  // full size.
  harness.Frames(1);
  EXPECT_FLOAT_EQ(Scale(), 0.9f);
  harness.Seconds(0.35);
  EXPECT_NEAR(Scale(), 1, 1e-4);
}

}  // namespace
}  // namespace ludo
