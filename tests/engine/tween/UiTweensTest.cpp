// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/UiHarness.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A panel with an image and a canvas group, and a label in it, on a canvas scaled by 2 (400 x 500 units on
// an 800 x 1000 screen).
struct Widgets {
  // The members declared below are initialised before this body runs, so the harness and the
  // canvas object already exist here.
  Widgets() {
    harness.SetScreenSize(800, 1000);
    canvas.Owner().AddComponent<ui::Canvas>().scaleFactor = 2;
  }

  // Members are built in the order they are declared. The harness has to come before the objects
  // made under it, and each reference may use only those above it: the panel needs the canvas, the
  // image, group and label need the panel.
  testing::UiHarness harness;
  ui::RectTransform& canvas = ui::CreateUiObject("Canvas");
  ui::RectTransform& panel = ui::CreateUiObject("Panel", canvas);
  ui::Image& image = panel.Owner().AddComponent<ui::Image>();
  ui::CanvasGroup& group = panel.Owner().AddComponent<ui::CanvasGroup>();
  ui::Text& label = ui::CreateUiObject("Label", panel).Owner().AddComponent<ui::Text>();
};

using Values = std::vector<float>;

// One row of the table. start launches a tween on fresh widgets, and read flattens the properties
// of interest to plain floats, so one comparison serves positions, colours and single numbers
// alike. half and end are what read must return at the middle and at the end of a linear run. read
// may return more than the tween changes, which also checks that the rest stays put.
struct ShortcutCase {
  const char* name;
  TweenHandle (*start)(Widgets& w);  // over one second
  Values (*read)(const Widgets& w);
  Values half;
  Values end;
};

Values Xy(Vector2 v) {
  return {v.x, v.y};
}
Values Xyz(Vector3 v) {
  return {v.x, v.y, v.z};
}
Values Rgba(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// Each half value is the midpoint between the widget's starting state and the end value, so the
// rows depend on the defaults of a new widget: scale 1, a white image and a black label, all
// opaque.
const ShortcutCase kShortcutCases[] = {
    // On the screen the canvas doubles every move of the anchored position.
    {"move on the screen",
     [](Widgets& w) {
       // The panel starts at (400, 500), the middle of the screen. The move covers 100 pixels on
       // each axis, which is 50 canvas units, so half-way reads 450 and 550 in pixels but 25 and
       // 25 in units.
       return TweenMove(w.panel, {500, 600, 0}, 1);
     },
     [](const Widgets& w) {
       return Values{w.panel.Position().x, w.panel.Position().y, w.panel.anchoredPosition.x,
                     w.panel.anchoredPosition.y};
     },
     {450, 550, 25, 25},
     {500, 600, 50, 50}},
    {"local move",
     [](Widgets& w) {
       return TweenLocalMove(w.panel, {40, 20, 0}, 1);
     },
     [](const Widgets& w) { return Xyz(w.panel.LocalPosition()); },
     {20, 10, 0},
     {40, 20, 0}},
    {"anchored move",
     [](Widgets& w) {
       return TweenAnchorPos(w.panel, {100, -50}, 1);
     },
     [](const Widgets& w) { return Xy(w.panel.anchoredPosition); },
     {50, -25},
     {100, -50}},
    {"anchored x",
     [](Widgets& w) {
       // A value other than zero shows that the x shortcut leaves y alone, since both expected
       // rows still hold 7.
       w.panel.anchoredPosition.y = 7;
       return TweenAnchorPosX(w.panel, 100, 1);
     },
     [](const Widgets& w) { return Xy(w.panel.anchoredPosition); },
     {50, 7},
     {100, 7}},
    {"uniform scale",
     [](Widgets& w) { return TweenScale(w.panel, 2, 1); },
     [](const Widgets& w) { return Xyz(w.panel.localScale); },
     {1.5f, 1.5f, 1.5f},
     {2, 2, 2}},
    {"scale",
     [](Widgets& w) {
       // Each axis runs on its own: x goes from 1 to 2 and passes 1.5, y goes from 1 to 3 and
       // passes 2, and z has its target equal to its start.
       return TweenScale(w.panel, {2, 3, 1}, 1);
     },
     [](const Widgets& w) { return Xyz(w.panel.localScale); },
     {1.5f, 2, 1},
     {2, 3, 1}},
    {"turn",
     [](Widgets& w) { return TweenRotateZ(w.panel, 90, 1); },
     [](const Widgets& w) { return Values{w.panel.localEulerAngles.z}; },
     {45},
     {90}},
    {"image fade",
     [](Widgets& w) { return TweenFade(w.image, 0, 1); },
     [](const Widgets& w) { return Rgba(w.image.color); },
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0}},
    {"text fade",
     [](Widgets& w) { return TweenFade(w.label, 0, 1); },
     [](const Widgets& w) { return Rgba(w.label.color); },
     {0, 0, 0, 0.5f},
     {0, 0, 0, 0}},
    {"canvas group fade",
     [](Widgets& w) { return TweenFade(w.group, 0, 1); },
     [](const Widgets& w) { return Values{w.group.alpha}; },
     {0.5f},
     {0}},
    {"image colour",
     [](Widgets& w) {
       // All four channels blend from opaque white, alpha included: green goes from 1 to 0 and
       // passes 0.5, alpha goes from 1 to 0.5 and passes 0.75.
       return TweenColor(w.image, {1, 0, 0, 0.5f}, 1);
     },
     [](const Widgets& w) { return Rgba(w.image.color); },
     {1, 0.5f, 0.5f, 0.75f},
     {1, 0, 0, 0.5f}},
    {"fill amount",
     [](Widgets& w) { return TweenFillAmount(w.image, 0, 1); },
     [](const Widgets& w) { return Values{w.image.fillAmount}; },
     {0.5f},
     {0}},
};

// The size check guards the indexing below. A failed ASSERT leaves only this function, so the
// calling test goes on with its next step.
void ExpectNear(const Values& actual, const Values& expected, const char* name, const char* when) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-3) << name << " " << when << ", value " << i;
  }
}

TEST(UiTweensTest, ShortcutsAnimateTheirWidget) {
  for (const ShortcutCase& c : kShortcutCases) {
    // New widgets for each row keep one shortcut's changes out of the next row's starting values.
    Widgets w;
    // Only a linear ease puts half the change at half the time, which the half column relies on.
    c.start(w).SetEase(Ease::Linear);
    // The rows expect the midpoint after 31 frames rather than 30, and the end by frame 61. The
    // count matters: at 60 frames a second, one frame of the 100 pixel move is about 1.7 pixels,
    // far beyond the tolerance of 0.001.
    w.harness.Frames(31);
    ExpectNear(c.read(w), c.half, c.name, "half-way");
    w.harness.Frames(30);
    ExpectNear(c.read(w), c.end, c.name, "at the end");
  }
}

// The two fades act on different components of one object and multiply in the result: 0.5 from the
// image's colour times 0.5 from the group gives 0.25.
TEST(UiTweensTest, FadesShowInWhatIsDrawn) {
  Widgets w;
  TweenFade(w.image, 0.5f, 1).SetEase(Ease::Linear);
  TweenFade(w.group, 0.5f, 1).SetEase(Ease::Linear);
  w.harness.Seconds(2);
  EXPECT_NEAR(w.harness.AlphaOf("Canvas/Panel"), 0.25f, 1e-4);
}

// Tweens belong to the component they were started on, not to its object. The scale and the shake
// target the panel's transform, hence the count of 2, while the fade targets the image on the same
// object and survives.
TEST(UiTweensTest, KillingTheTransformsTweensLeavesItsImagesFade) {
  Widgets w;
  TweenHandle scale = TweenScale(w.panel, 2, 1);
  TweenHandle shake = TweenShakePosition(w.panel, {.duration = 1});
  TweenHandle fade = TweenFade(w.image, 0, 1);
  // All three tweens last a second, so after ten frames none has finished by itself and an
  // inactive handle can only come from the kill.
  w.harness.Frames(10);
  EXPECT_EQ(KillTweens(w.panel), 2);
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_TRUE(fade.IsActive());
}

TEST(UiTweensTest, ShakesComeBackToWhereTheyStarted) {
  Widgets w;
  w.panel.localScale = {1.2f, 1.2f, 1};
  w.panel.anchoredPosition = {30, -40};
  // A button's endless wobble, and a single shake of the position.
  const auto random = [] { return 0.3f; };
  // The fixed random source makes every run the same. With -1 loops this tween has no end of its
  // own, so it has to be completed by hand below.
  TweenHandle wobble = TweenShakeScale(
      w.panel, {.duration = 0.1, .strength = 0.5f, .vibrato = 1, .randomness = 0.5f, .random = random});
  wobble.SetDelay(5).SetLoops(-1);
  TweenShakePosition(w.panel, {.duration = 0.5, .strength = 20, .vibrato = 5, .random = random});
  bool moved = false;
  bool scaled = false;
  // Going one frame at a time catches the displacement while it happens, since the shake is back
  // at its start when the loop ends. The loop must outlast the wobble's delay of five seconds, or
  // the scale would never be seen to change.
  for (int frame = 0; frame < 330; ++frame) {
    w.harness.Frames(1);
    moved = moved || w.panel.anchoredPosition.x != 30;
    scaled = scaled || w.panel.localScale.x != 1.2f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(scaled);
  EXPECT_NEAR(w.panel.anchoredPosition.x, 30, 1e-3);
  EXPECT_NEAR(w.panel.anchoredPosition.y, -40, 1e-3);
  // The loop may stop in the middle of a wobble. Completing it must restore the scale from before
  // the shake, and the comparison below is exact.
  wobble.Complete();
  EXPECT_EQ(w.panel.localScale, (Vector3{1.2f, 1.2f, 1}));
}

}  // namespace
}  // namespace engine
