// SPDX-License-Identifier: MIT
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/testing/EventRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::ui {
namespace {

// A full-screen dialog background with an OK button and its label.
struct DialogScene : UiTestScene {
  // Checks the harness that the other UI tests rely on: what it taps, what it refuses to tap and
  // why, and what it reads back from the scene. A small dialog supplies the background, button and
  // label for this. Tap and the reading calls report a bad path as a test failure, whereas TryTap
  // returns the reason as text, so the refusals can be compared word for word. The label's text
  // carries markup, which the reading test expects to be left out.
  DialogScene() { label.text = "<b>OK</b>"; }

  RectTransform& root = AddCanvas("Canvas");
  RectTransform& dialog = Place(CreateUiObject("Dialog", root), {0, 0, 1000, 2000});
  Image& background = AddImage(dialog, "Background", {0, 0, 1000, 2000});
  Image& ok = AddImage(dialog, "BtnOk", {400, 900, 200, 100});
  Button& button = ok.Owner().AddComponent<Button>();
  Text& label = Place(CreateUiObject("Label", ok.Transform()), {0, 0, 200, 100}).Owner().AddComponent<Text>();
};

class UiHarnessTest : public ::testing::Test, public DialogScene {};

TEST_F(UiHarnessTest, TapClicksAWidgetThatThePlayerCouldTap) {
  const testing::EventRecorder clicks(button.onClick);
  harness.Tap("Canvas/Dialog/BtnOk");
  // A tap on the label counts for the button above it in the hierarchy, which makes the second
  // click.
  harness.Tap("Canvas/Dialog/BtnOk/Label");
  EXPECT_EQ(clicks.Count(), 2u);
}

TEST(UiHarnessTapTest, RefusesWhatThePlayerCouldNotTap) {
  const struct {
    const char* path;
    // A plain function pointer takes just lambdas without captures, so each case gets its scene as
    // a parameter.
    void (*arrange)(DialogScene& scene);
    const char* failure;
  } cases[] = {
      {"Canvas/Dialog/Missing", [](DialogScene&) {},
       "Tap(\"Canvas/Dialog/Missing\"): no object at this path"},
      {"Canvas/Dialog/BtnOk", [](DialogScene& scene) { scene.dialog.Owner().SetActive(false); },
       "Tap(\"Canvas/Dialog/BtnOk\"): 'Canvas/Dialog' is inactive"},
      {"Canvas/Dialog/Plain", [](DialogScene& scene) { Object::Create("Plain", &scene.dialog.Owner()); },
       "Tap(\"Canvas/Dialog/Plain\"): it has no RectTransform"},
      {"Canvas/Dialog/BtnOk", [](DialogScene& scene) { scene.button.SetInteractable(false); },
       "Tap(\"Canvas/Dialog/BtnOk\"): the widget on 'Canvas/Dialog/BtnOk' is not interactable"},
      {"Canvas/Dialog/BtnOk/Label", [](DialogScene& scene) { scene.button.SetEnabled(false); },
       "Tap(\"Canvas/Dialog/BtnOk/Label\"): the widget on 'Canvas/Dialog/BtnOk' is disabled"},
      {"Canvas/Dialog/BtnOk",
       [](DialogScene& scene) { scene.dialog.Owner().AddComponent<CanvasGroup>().interactable = false; },
       "Tap(\"Canvas/Dialog/BtnOk\"): the CanvasGroup on 'Canvas/Dialog' is not interactable"},
      {"Canvas/Dialog/BtnOk",
       [](DialogScene& scene) { scene.dialog.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false; },
       "Tap(\"Canvas/Dialog/BtnOk\"): the CanvasGroup on 'Canvas/Dialog' lets the pointer through"},
      {"Canvas/Dialog/BtnOk",
       [](DialogScene& scene) {
         // Added last to the dialog, the cover is drawn over the button. The button's centre is
         // 400 + 200 / 2 = 500 and 900 + 100 / 2 = 950.
         UiTestScene::AddImage(scene.dialog, "Cover", {0, 0, 1000, 2000});
       },
       "Tap(\"Canvas/Dialog/BtnOk\"): 'Canvas/Dialog/Cover' is on top of it at its centre (500.0, 950.0)"},
      {"Canvas/Dialog/BtnOk",
       [](DialogScene& scene) {
         // Children are placed from the lower-left corner, so shrinking the dialog to 100 x 100
         // leaves the button where it was, now outside the mask.
         scene.dialog.Owner().AddComponent<RectMask2D>();
         UiTestScene::Place(scene.dialog, {0, 0, 100, 100});
       },
       "Tap(\"Canvas/Dialog/BtnOk\"): its centre (500.0, 950.0) is outside the mask on 'Canvas/Dialog'"},
      {"Canvas/Dialog/BtnOk",
       [](DialogScene& scene) {
         // All three graphics under the button's centre have to go, or one of them would still
         // take the pointer.
         scene.background.Owner().SetActive(false);
         scene.ok.raycastTarget = false;
         scene.label.raycastTarget = false;
       },
       "Tap(\"Canvas/Dialog/BtnOk\"): nothing that takes the pointer is at its centre (500.0, 950.0)"},
  };
  for (const auto& c : cases) {
    // A fresh scene per case keeps one case's changes out of the next.
    DialogScene scene;
    const testing::EventRecorder clicks(scene.button.onClick);
    c.arrange(scene);
    EXPECT_EQ(scene.harness.TryTap(c.path), std::optional<std::string>(c.failure));
    EXPECT_EQ(clicks.Count(), 0u) << c.failure;
  }
}

TEST_F(UiHarnessTest, FailedChecksReportAtTheCallingLine) {
  // The macro passes when the statement raises exactly one non-fatal failure whose message
  // contains the given text.
  EXPECT_NONFATAL_FAILURE(harness.Tap("Canvas/Nowhere"), "Tap(\"Canvas/Nowhere\"): no object at this path");
  EXPECT_NONFATAL_FAILURE(harness.TextOf("Canvas/Dialog/Background"), "no Text on it or below");
  EXPECT_NONFATAL_FAILURE(harness.SpriteOf("Canvas/Dialog"), "no Image on it");
  EXPECT_NONFATAL_FAILURE(harness.AlphaOf("Canvas/Gone"), "no object at this path");
}

TEST_F(UiHarnessTest, ReadsWhatIsShown) {
  EXPECT_EQ(harness.TextOf("Canvas/Dialog/BtnOk"), "OK");
  ok.sprite = std::make_shared<const Sprite>(Sprite{"Common/btn_green", 200, 100, {}});
  EXPECT_EQ(harness.SpriteOf("Canvas/Dialog/BtnOk"), "Common/btn_green");
  // An image without a sprite reads as an empty name, not as a failure.
  EXPECT_EQ(harness.SpriteOf("Canvas/Dialog/Background"), "");
  EXPECT_TRUE(harness.IsActive("Canvas/Dialog/BtnOk"));
  dialog.Owner().SetActive(false);
  // The button itself is still switched on; its inactive parent makes the answer false. A missing
  // path also gives false, without a failure.
  EXPECT_FALSE(harness.IsActive("Canvas/Dialog/BtnOk"));
  EXPECT_FALSE(harness.IsActive("Canvas/Nowhere"));
}

TEST_F(UiHarnessTest, EveryFrameIsDrawn) {
  harness.Frames(1);
  // Background, button image and label are drawn in hierarchy order, so the label is at index 2.
  // The assertion stops the test before a shorter list is indexed.
  ASSERT_EQ(harness.LastDraw().size(), 3u);
  EXPECT_EQ(harness.LastDraw()[2].graphic, &label);
}

}  // namespace
}  // namespace engine::ui
