// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/UrlOpener.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/core/dialogs/SharedDialogsFixture.h"

namespace ludo {
namespace {

using engine::testing::Harness;

// Long enough for a Pop open or close to end, frame delays included.
constexpr double kAnimationSeconds = 0.5;

// Shared base for the dialog tests. Actions made by Count() write their names into one list, so a
// single comparison shows which ran, how often and in what order.
class DialogsTest : public SharedDialogsTest {
 protected:
  // An action that counts its runs under a name.
  std::function<void()> Count(std::string name) {
    // The name is copied into the lambda, which runs long after the call that made it has
    // returned.
    return [this, name] { ran.push_back(name); };
  }
  // A tap on the screen outside every dialog panel.
  static void TapCorner() {
    // Sent by position and not by object path, so it lands on whatever lies there, as a real touch
    // would. Down and up at the same point make a tap.
    engine::ui::EventSystem::Current().PointerDown({40, 40});
    engine::ui::EventSystem::Current().PointerUp({40, 40});
  }

  std::vector<std::string> ran;
};

TEST_F(DialogsTest, InfoDialogPopsOpenWithItsTextsAndTheButtonClosesItThenActs) {
  Dialogs().ShowInfoDialog("Oops", "No tables right now", "Retry", Count("retry"));
  EXPECT_FALSE(harness.IsActive(At("InfoDialog"))) << "active when the open animation starts";
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive(At("InfoDialog")));
  EXPECT_EQ(harness.TextOf(At("InfoDialog/MainPanel/TxtTitle")), "Oops");
  EXPECT_EQ(harness.TextOf(At("InfoDialog/MainPanel/TxtMessage")), "No tables right now");
  EXPECT_EQ(harness.TextOf(At("InfoDialog/MainPanel/BtnAction")), "Retry");
  EXPECT_FALSE(harness.IsActive(At("InfoDialog/MainPanel/ImgIcon"))) << "no icon given";
  harness.Seconds(kAnimationSeconds);
  // The wait before this tap lets the opening finish. The action runs with the tap itself, while
  // the dialog is still active and closing; it goes inactive only when the closing animation ends.
  harness.Tap(At("InfoDialog/MainPanel/BtnAction"));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(ran, std::vector<std::string>{"retry"});
  EXPECT_TRUE(harness.IsActive(At("InfoDialog"))) << "closing";
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive(At("InfoDialog")));
}

TEST_F(DialogsTest, InfoDialogShowsTheIconItIsGiven) {
  auto icon = std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{"UI/oops", 10, 10, {}});
  Dialogs().ShowInfoDialog("Oops", "Try later", "OK", nullptr, icon);
  harness.Frames(1);
  EXPECT_TRUE(harness.IsActive(At("InfoDialog/MainPanel/ImgIcon")));
  EXPECT_EQ(harness.SpriteOf(At("InfoDialog/MainPanel/ImgIcon")), "UI/oops");
}

TEST_F(DialogsTest, InfoDialogWithoutOkButtonClosesOnlyThroughHide) {
  // The last argument leaves the button out, although a label and an action are passed.
  Dialogs().ShowInfoDialog("Maintenance", "Back soon", "OK", Count("ok"), nullptr, false);
  harness.Seconds(kAnimationSeconds);
  EXPECT_TRUE(harness.IsActive(At("InfoDialog")));
  EXPECT_FALSE(harness.IsActive(At("InfoDialog/MainPanel/BtnAction")));
  // A tap beside the panel is the other way a user might try to close it; this dialog has to
  // ignore it.
  TapCorner();
  harness.Seconds(kAnimationSeconds);
  EXPECT_TRUE(harness.IsActive(At("InfoDialog")));
  Dialogs().HideInfoDialog();
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive(At("InfoDialog")));
  // Hiding the dialog from code does not count as pressing its button, so the action never runs.
  EXPECT_TRUE(ran.empty());
}

TEST_F(DialogsTest, ShowingADialogAgainDoesNotDoubleItsButtonAction) {
  Dialogs().ShowInfoDialog("A", "first", "OK", Count("first"));
  harness.Seconds(kAnimationSeconds);
  // Shown again while still open. The new action must replace the old one: if listeners piled up,
  // the tap below would also run "first".
  Dialogs().ShowInfoDialog("B", "second", "OK", Count("second"));
  harness.Seconds(kAnimationSeconds);
  harness.Tap(At("InfoDialog/MainPanel/BtnAction"));
  harness.Seconds(kAnimationSeconds);
  Dialogs().ShowInfoDialog("C", "third", "OK", Count("third"));
  harness.Seconds(kAnimationSeconds);
  harness.Tap(At("InfoDialog/MainPanel/BtnAction"));
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "third"}));

  // No waiting is needed between these calls, since this dialog opens and closes without an
  // animation.
  Dialogs().ShowConfirmationDialog("Q", "one", "Yes", "No", Count("yes1"), nullptr);
  Dialogs().ShowConfirmationDialog("Q", "two", "Yes", "No", Count("yes2"), nullptr);
  harness.Tap(At("ConfirmationDialog/MainPanel/Buttons/BtnConfirm"));
  Dialogs().ShowConfirmationDialog("Q", "three", "Yes", "No", Count("yes3"), nullptr);
  harness.Tap(At("ConfirmationDialog/MainPanel/Buttons/BtnConfirm"));
  // The list carries on from the first half of the test. Exactly one new name for each tap shows
  // that neither a replaced nor an already used action ran again.
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "third", "yes2", "yes3"}));
}

TEST_F(DialogsTest, ConfirmationDialogIsAlwaysCentredAndEachButtonClosesIt) {
  const struct {
    const char* name;
    std::string button;  // empty: the screen around the panel (BtnOff)
    std::vector<std::string> ran;
  } cases[] = {
      {"confirm", "MainPanel/Buttons/BtnConfirm", {"confirm"}},
      {"cancel", "MainPanel/Buttons/BtnCancel", {"cancel"}},
      {"close", "MainPanel/BtnClose", {}},
      {"off", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ran.clear();
    // The count is not reset between passes, so each one compares with its own starting value.
    const long clicks = Clicks();
    // Asks for upper-left text on purpose; the check on the message below expects the centred
    // setting to win.
    Dialogs().ShowConfirmationDialog("Leave table", "Your stake stays on the table", "Leave", "Stay",
                                     Count("confirm"), Count("cancel"), engine::ui::TextAnchor::UpperLeft);
    EXPECT_TRUE(harness.IsActive(At("ConfirmationDialog"))) << "no animation";
    EXPECT_EQ(harness.TextOf(At("ConfirmationDialog/MainPanel/TxtTitle")), "Leave table");
    EXPECT_EQ(harness.TextOf(At("ConfirmationDialog/MainPanel/Buttons/BtnConfirm")), "Leave");
    EXPECT_EQ(harness.TextOf(At("ConfirmationDialog/MainPanel/Buttons/BtnCancel")), "Stay");
    const auto* message =
        harness.Find(At("ConfirmationDialog/MainPanel/TxtMessage"))->GetComponent<engine::ui::Text>();
    EXPECT_EQ(message->alignment, engine::ui::TextAnchor::MiddleCenter);
    if (c.button.empty()) {
      TapCorner();
    } else {
      harness.Tap(At("ConfirmationDialog/" + c.button));
    }
    EXPECT_FALSE(harness.IsActive(At("ConfirmationDialog")));
    // The close button and the area around the panel shut the dialog without running either
    // action. In particular, they do not count as cancel.
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
}

TEST_F(DialogsTest, TheBackKeyOpensTheExitDialogOutsideTheGame) {
  harness.LoadScreen(Constant::SCENE_LOBBY);
  harness.PressBack();
  EXPECT_TRUE(harness.IsActive(At("ExitGameDialog")));
  engine::Object& canvas = *harness.Find("SharedDialogs");
  // The last child of a canvas is drawn over its siblings, so the exit dialog must move to the end
  // to cover a dialog that is already open.
  EXPECT_EQ(&canvas.Child(canvas.ChildCount() - 1), harness.Find(At("ExitGameDialog"))) << "on top";
  // Lets the opening finish before the button is tapped.
  harness.Seconds(kAnimationSeconds);
  harness.Tap(At("ExitGameDialog/MainPanel/Buttons/BtnCancel"));
  EXPECT_EQ(Clicks(), 1);
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive(At("ExitGameDialog")));
  EXPECT_FALSE(harness.App().QuitRequested());

  // The shared dialogs stay across the screen load, so the same path is looked up again and must
  // now be inactive.
  harness.LoadScreen(Constant::SCENE_GAME);
  harness.PressBack();
  harness.Seconds(kAnimationSeconds);
  EXPECT_FALSE(harness.IsActive(At("ExitGameDialog"))) << "the match handles its own back key";
}

TEST_F(DialogsTest, ConfirmingTheExitDialogAsksTheHostToQuit) {
  harness.PressBack();
  // A second press must not close the dialog or leave it part-way through its animation.
  harness.PressBack();  // again while open: the open animation runs again
  harness.Seconds(kAnimationSeconds);
  EXPECT_TRUE(harness.IsActive(At("ExitGameDialog")));
  // The opening animation scales the panel, so a scale of 1 shows that the restarted run reached
  // its end.
  EXPECT_NEAR(
      harness.Find(At("ExitGameDialog/MainPanel"))->GetComponent<engine::ui::RectTransform>()->localScale.x,
      1, 1e-4);
  harness.Tap(At("ExitGameDialog/MainPanel/Buttons/BtnConfirm"));
  EXPECT_EQ(Clicks(), 1);
  // Confirming only sets a request that the host is to act on, so the test can go on working with
  // the dialog afterwards.
  EXPECT_TRUE(harness.App().QuitRequested());
  Dialogs().HideExitGameDialog();
  // Inactive at once, with no frames run after the hide.
  EXPECT_FALSE(harness.IsActive(At("ExitGameDialog")));
}

class UpdateDialogTest : public DialogsTest {
 protected:
  // The two links differ, so the address that was opened shows which of them was chosen.
  UpdateDialogTest() {
    model.AndroidAppLink = "https://play.example/ludo";
    model.IOSAppLink = "https://apps.example/ludo";
  }
  // The opener is installed globally, so the recording one is taken out again after each test.
  ~UpdateDialogTest() override { engine::device::UrlOpener::Reset(); }
  const std::vector<std::string>& Opened() const { return opener_.Opened(); }

  UpdateModel model;
  engine::testing::RecordingUrlOpener& opener_ =
      engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
};

TEST_F(UpdateDialogTest, AForcefulUpdateHasNoCloseButton) {
  model.IsForcefulUpdate = true;
  Dialogs().ShowUpdateDialog(model, Count("cancel"));
  EXPECT_TRUE(harness.IsActive(At("ApplicationUpdateDialog")));
  EXPECT_FALSE(harness.IsActive(At("ApplicationUpdateDialog/MainPanel/BtnClose")));
  // Updating opens the link but leaves the dialog up, so a forced update still blocks the way when
  // the user comes back from the store.
  harness.Tap(At("ApplicationUpdateDialog/MainPanel/BtnUpdate"));
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://play.example/ludo"})
      << "the desktop opens the Android link";
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(harness.IsActive(At("ApplicationUpdateDialog")));
}

TEST_F(UpdateDialogTest, CloseRunsTheCancelActionOnceHoweverOftenItWasInitialised) {
  Dialogs().ShowUpdateDialog(model, Count("first"));
  // Shown twice without closing: only the later cancel action may be left on the button.
  Dialogs().ShowUpdateDialog(model, Count("second"));
  EXPECT_TRUE(harness.IsActive(At("ApplicationUpdateDialog/MainPanel/BtnClose")));
  harness.Tap(At("ApplicationUpdateDialog/MainPanel/BtnUpdate"));
  EXPECT_EQ(Opened().size(), 1u);
  harness.Tap(At("ApplicationUpdateDialog/MainPanel/BtnClose"));
  EXPECT_FALSE(harness.IsActive(At("ApplicationUpdateDialog")));
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  // One click for the update button and one for the close button.
  EXPECT_EQ(Clicks(), 2);

  auto* close =
      harness.Find(At("ApplicationUpdateDialog/MainPanel/BtnClose"))->GetComponent<engine::ui::Button>();
  // Raised directly, as a button in an inactive dialog cannot be tapped. It shows that the
  // listeners were removed and not merely out of reach.
  close->onClick.Raise();
  EXPECT_EQ(ran.size(), 1u) << "no listeners once deactivated";
}

TEST_F(UpdateDialogTest, AnUpdateWithoutAndroidLinkOpensNothing) {
  // The iOS link stays set, so the test also shows that it is not used in place of the missing
  // one.
  model.AndroidAppLink.reset();
  Dialogs().ShowUpdateDialog(model, nullptr);
  harness.Tap(At("ApplicationUpdateDialog/MainPanel/BtnUpdate"));
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace ludo
