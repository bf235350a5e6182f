// SPDX-License-Identifier: MIT
// The kit's builders and dialog base on the headless screen: children laid out in order with the theme's
// sizes, a panel as tall as its column, the listeners' one subscription per widget, and the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/DialogController.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/FormRows.h"
#include "core/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo::ui {
namespace {

using engine::Ref;

// Measures the kit's widgets by their screen rectangles and drives them by taps and typed text.
// The dialog tests share BuildSample, which puts a frame, a message and a row of two widgets
// together, and SampleDialog, which notes in one list what its listeners and its disable hook
// receive. Layout is worked out as frames run, so a test activates or changes something, runs a
// frame and only then measures.
class KitTest : public CoreUiTest {
 protected:
  static engine::Rect RectOf(engine::Object* object) {
    return object->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  }
  engine::Rect RectAt(std::string_view path) const { return RectOf(harness.Find(path)); }
};

class SampleDialog final : public DialogController<SampleDialog> {
 public:
  Ref<engine::ui::Button> BtnOk;
  Ref<engine::ui::Toggle> ToggleSound;
  std::vector<std::string> heard;

  // Covers both kinds of listener: a member function for the button and a lambda that is given the
  // toggle's new state. It may be called repeatedly, since Listen replaces the widget's earlier
  // subscription.
  void InitListner() {
    Listen(BtnOk, &SampleDialog::OkClicked);
    Listen(ToggleSound, [this](bool on) { heard.push_back(on ? "on" : "off"); });
  }
  void OpenPop() { Open(AnimationStyle::Pop); }
  void ClosePop() { Close(AnimationStyle::Pop); }

 private:
  void OkClicked() { heard.push_back("ok"); }
  void OnDialogDisabled() override { heard.push_back("disabled"); }
};

// The reference points to a component on the dialog's own object, so it must not be used once that
// object is destroyed.
SampleDialog& BuildSample(engine::ui::RectTransform& parent) {
  DialogFrame frame = BuildDialogFrame(
      parent, {.name = "Sample", .title = true, .titleText = "Settings", .closeButton = true});
  auto& dialog = frame.Add<SampleDialog>();
  frame.body.AddText("TxtMessage", kTheme.body, "Sound and music");
  Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnOk = buttons.AddButton("BtnOk", "OK");
  dialog.ToggleSound = buttons.AddToggle("ToggleSound", "Sound", kTheme.choice, nullptr);
  return dialog;
}

TEST_F(KitTest, AFrameLaysItsBodyOutInOrderInAPanelAsTallAsItNeeds) {
  SampleDialog& dialog = BuildSample(canvas);
  dialog.OpenPop();
  harness.Seconds(0.5);
  ASSERT_TRUE(harness.IsActive("Canvas/Sample"));
  EXPECT_EQ(harness.TextOf("Canvas/Sample/MainPanel/TxtTitle"), "Settings");

  const engine::Rect panel = RectAt("Canvas/Sample/MainPanel");
  const engine::Rect title = RectAt("Canvas/Sample/MainPanel/TxtTitle");
  const engine::Rect message = RectAt("Canvas/Sample/MainPanel/TxtMessage");
  const engine::Rect ok = RectAt("Canvas/Sample/MainPanel/Buttons/BtnOk");
  const engine::Rect sound = RectAt("Canvas/Sample/MainPanel/Buttons/ToggleSound");
  const engine::Rect close = RectAt("Canvas/Sample/MainPanel/BtnClose");
  // Screen y grows upwards: a rectangle's y is its bottom edge, and its top is y plus height.
  const auto top = [](const engine::Rect& r) { return r.y + r.height; };

  EXPECT_NEAR(panel.width, kTheme.panelWidth, 0.5);
  // Three items stand in the column (title, message, button row), hence two gaps. The close button
  // sits in the corner and adds no height.
  const float content =
      kTheme.title.lineHeight + kTheme.body.lineHeight + kTheme.button.y + 2 * kTheme.spacing;
  EXPECT_NEAR(panel.height, content + kTheme.panelPadding.Vertical(), 0.5) << "fitted to the column";
  EXPECT_NEAR(top(title), top(panel) - kTheme.panelPadding.top, 0.5);
  EXPECT_NEAR(top(message), title.y - kTheme.spacing, 0.5) << "in order, top to bottom";
  EXPECT_NEAR(message.width, kTheme.panelWidth - kTheme.panelPadding.Horizontal(), 0.5)
      << "texts fill the width";
  EXPECT_NEAR(ok.width, kTheme.button.x, 0.5);
  EXPECT_NEAR(ok.height, kTheme.button.y, 0.5);
  EXPECT_NEAR(sound.x, ok.x + ok.width + kTheme.rowSpacing, 0.5) << "left to right";
  // The pair is centred as a whole, measured from the left edge of the button to the right edge of
  // the toggle.
  EXPECT_NEAR(ok.x + (sound.x + sound.width - ok.x) / 2, panel.x + panel.width / 2, 0.5) << "centred";
  EXPECT_NEAR(close.x + close.width, panel.x + panel.width - kTheme.closeInset, 0.5) << "in the corner";
  EXPECT_NEAR(top(close), top(panel) - kTheme.closeInset, 0.5);

  dialog.ClosePop();
  harness.Seconds(0.5);
  EXPECT_FALSE(harness.IsActive("Canvas/Sample"));
}

TEST_F(KitTest, AnInactiveChildTakesNoRoom) {
  SampleDialog& dialog = BuildSample(canvas);
  dialog.Owner().SetActive(true);
  harness.Frames(1);
  const float tall = RectAt("Canvas/Sample/MainPanel").height;
  dialog.Owner().Find("MainPanel/Buttons")->SetActive(false);
  // The panel shrinks only when layout runs again. Hiding the row takes away its height and also
  // one of the two gaps.
  harness.Frames(1);
  EXPECT_NEAR(RectAt("Canvas/Sample/MainPanel").height, tall - kTheme.button.y - kTheme.spacing, 0.5);
}

TEST_F(KitTest, ListeningAgainReplacesTheSubscriptionAndDisablingEndsThemAll) {
  SampleDialog& dialog = BuildSample(canvas);
  dialog.Owner().SetActive(true);
  dialog.InitListner();
  dialog.InitListner();
  harness.Frames(1);
  harness.Tap("Canvas/Sample/MainPanel/Buttons/BtnOk");
  harness.Tap("Canvas/Sample/MainPanel/Buttons/ToggleSound");
  EXPECT_EQ(dialog.heard, (std::vector<std::string>{"ok", "on"})) << "once each";

  dialog.Owner().SetActive(false);
  // Raised directly, so that only a subscription still in place could answer. The toggle was
  // switched on by the tap above, so turning it off is a real change and would add "off" if it
  // were still heard.
  dialog.BtnOk.Get()->onClick.Raise();
  dialog.ToggleSound.Get()->SetIsOn(false);
  EXPECT_EQ(dialog.heard, (std::vector<std::string>{"ok", "on", "disabled"}));
}

TEST_F(KitTest, NullSafeWritesThroughHandlesOfGoneWidgets) {
  SampleDialog& dialog = BuildSample(canvas);
  const Ref<engine::ui::Text> title(
      dialog.Owner().Find("MainPanel/TxtTitle")->GetComponent<engine::ui::Text>());
  // Copies of the handles are taken first, because the dialog that holds them goes with its
  // object.
  const Ref<engine::ui::Button> ok = dialog.BtnOk;
  const Ref<engine::ui::Toggle> sound = dialog.ToggleSound;
  SetCaption(ok, "Done");
  EXPECT_EQ(harness.TextOf("Canvas/Sample/MainPanel/Buttons/BtnOk"), "Done");
  dialog.Owner().Destroy();
  harness.Frames(1);
  SetText(title, "gone");
  SetCaption(ok, "gone");
  SetActive(sound, true);
  SetIsOn(sound, true);
  // A toggle that is gone reads as off, even straight after SetIsOn asked for on.
  EXPECT_FALSE(IsOn(sound));
}

TEST_F(KitTest, TabsShowThePageOfTheTabThatIsOn) {
  Column column = Column::On(canvas);
  Tabs tabs = AddTabs(column, "Tabs", {"Deposit", "Withdraw"});
  tabs.pages[0].AddText("TxtDeposit", kTheme.body, "Add cash");
  tabs.pages[1].AddText("TxtWithdraw", kTheme.body, "Take cash");
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive("Canvas/PageDeposit"));
  EXPECT_FALSE(harness.IsActive("Canvas/PageWithdraw"));

  // No frame is run after the tap: the pages switch at once, and the first toggle goes off because
  // only one tab is on at a time.
  harness.Tap("Canvas/Tabs/TabWithdraw");
  EXPECT_FALSE(harness.IsActive("Canvas/PageDeposit"));
  EXPECT_TRUE(harness.IsActive("Canvas/PageWithdraw"));
  EXPECT_FALSE(IsOn(tabs.toggles[0]));
}

TEST_F(KitTest, AnInputRowTakesItsContentTypeLimitAndPlaceholder) {
  Column column = Column::On(canvas);
  const InputRow row = AddInputRow(column, {.name = "Mobile",
                                            .fieldName = "InputMobile",
                                            .label = "Mobile",
                                            .placeholder = "Mobile number",
                                            .contentType = engine::ui::InputField::ContentType::IntegerNumber,
                                            .characterLimit = 10});
  harness.Frames(1);
  EXPECT_EQ(harness.TextOf("Canvas/Mobile/TxtLabel"), "Mobile");
  EXPECT_EQ(harness.TextOf("Canvas/Mobile/InputMobile/Placeholder"), "Mobile number");
  harness.Type("Canvas/Mobile/InputMobile", "98765x432101");
  // Twelve characters are typed. The "x" is refused and does not count towards the limit, leaving
  // the eleven digits 98765432101, of which the first ten are kept.
  EXPECT_EQ(row.field.Get()->GetText(), "9876543210");
  EXPECT_EQ(row.row.Get(), harness.Find("Canvas/Mobile"));
  const engine::Rect frame = RectAt("Canvas/Mobile");
  const engine::Rect box = RectAt("Canvas/Mobile/InputMobile");
  EXPECT_GT(box.x, RectAt("Canvas/Mobile/TxtLabel").x) << "the label first";
  EXPECT_LE(box.x + box.width, frame.x + frame.width);
}

}  // namespace
}  // namespace ludo::ui
