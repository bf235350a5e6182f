// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "tests/core/dialogs/SharedDialogsFixture.h"

namespace ludo {
namespace {

using LoaderDialogTest = SharedDialogsTest;

// Drives the loader and the data loader through the dialog hub and reads the outcome from the
// object tree by path. Each test starts where the fixture leaves off, with the splash screen
// loaded, the dialogs built and one frame run. The harness advances time by chosen amounts, so the
// dot animation is sampled at known moments. One hub serves all calls within a test, so what an
// earlier call left behind, such as a running animation or a hidden logo, is part of what gets
// checked.
TEST_F(LoaderDialogTest, ABlankMessageShowsNoDots) {
  for (std::string_view blank : {"", "   "}) {
    Dialogs().ShowLoader(blank);
    harness.Seconds(1);
    EXPECT_TRUE(harness.IsActive(At("LoaderDialog")));
    EXPECT_EQ(harness.TextOf(At("LoaderDialog/TxtLoading")), blank);
    EXPECT_FALSE(harness.IsActive(At("LoaderDialog/TxtLoadingDot")));
  }
}

TEST_F(LoaderDialogTest, DotsCountOneTwoThreeEveryThreeTenthsAndRestartOnANewMessage) {
  Dialogs().ShowLoader("Connecting");
  EXPECT_EQ(harness.TextOf(At("LoaderDialog/TxtLoading")), "Connecting");
  std::string dots;
  for (int step = 0; step < 5; ++step) {
    // Samples fall at 0.15, 0.45, 0.75, 1.05 and 1.35 s, while the dots change at 0.3, 0.6, 0.9
    // and 1.2 s. Half an interval on either side keeps frame rounding from shifting a result, and
    // the fourth sample is back at one dot.
    harness.Seconds(step == 0 ? 0.15 : 0.3);  // halfway between changes
    dots += harness.TextOf(At("LoaderDialog/TxtLoadingDot")) + " ";
  }
  EXPECT_EQ(dots, ". .. ... . .. ");

  Dialogs().ShowLoader("Loading");
  EXPECT_EQ(harness.TextOf(At("LoaderDialog/TxtLoading")), "Loading");
  EXPECT_EQ(harness.TextOf(At("LoaderDialog/TxtLoadingDot")), ".") << "a new message starts at one dot";
  // Counted from the new message, 0.45 s passes a single change at 0.3 s. A routine left from
  // "Connecting" would be due after 0.15 s and would write to the same label.
  harness.Seconds(0.45);
  EXPECT_EQ(harness.TextOf(At("LoaderDialog/TxtLoadingDot")), "..") << "one routine, not two";

  Dialogs().ShowLoader("");
  // Two full intervals pass, so a routine that still ran would have moved the label off its two
  // dots.
  harness.Seconds(0.6);
  EXPECT_FALSE(harness.IsActive(At("LoaderDialog/TxtLoadingDot")));
  EXPECT_EQ(harness.TextOf(At("LoaderDialog/TxtLoadingDot")), "..") << "the dots stopped";
}

TEST_F(LoaderDialogTest, HideEndsTheLoaderAndIsHarmlessWhenHidden) {
  Dialogs().HideLoader();
  Dialogs().ShowLoader("Loading Data");
  Dialogs().HideLoader();
  EXPECT_FALSE(harness.IsActive(At("LoaderDialog")));
  Dialogs().HideLoader();
  // Gives anything that outlived the hide a second in which to bring the dialog back.
  harness.Seconds(1);
  EXPECT_FALSE(harness.IsActive(At("LoaderDialog")));
}

TEST_F(LoaderDialogTest, TheLogoShowsOnTheSplashScreenOnly) {
  Dialogs().ShowLoader("Connecting");
  EXPECT_TRUE(harness.IsActive(At("LoaderDialog/Logo/ImgAppLogo")));
  Dialogs().HideLoader();
  harness.LoadScreen(Constant::SCENE_LOBBY);
  ASSERT_NE(ApplicationDialogManager::Instance.Get(), nullptr) << "the dialogs survive the screen load";
  Dialogs().ShowLoader("Loading");
  EXPECT_FALSE(harness.IsActive(At("LoaderDialog/Logo/ImgAppLogo")));
  harness.LoadScreen(Constant::SCENE_SPLASH);
  // The lobby's loader switched the logo off, and showing the loader on the splash screen again
  // does not switch it on.
  Dialogs().ShowLoader("Connecting");
  EXPECT_FALSE(harness.IsActive(At("LoaderDialog/Logo/ImgAppLogo"))) << "once hidden it stays hidden";
}

TEST_F(LoaderDialogTest, TheDataLoaderShowsAndHides) {
  Dialogs().HideDataLoader();
  EXPECT_FALSE(harness.IsActive(At("DataLoaderDialog")));
  // Opened first so that its confirm button is there to be tapped; only the data loader above it
  // can then explain the refused tap.
  Dialogs().ShowConfirmationDialog("Leave", "Leave the table?", "Yes", "No", nullptr, nullptr);
  Dialogs().ShowDataLoader();
  EXPECT_TRUE(harness.IsActive(At("DataLoaderDialog")));
  EXPECT_TRUE(harness.TryTap(At("ConfirmationDialog/MainPanel/Buttons/BtnConfirm")).has_value())
      << "the data loader keeps taps from the dialogs";
  Dialogs().HideDataLoader();
  EXPECT_FALSE(harness.IsActive(At("DataLoaderDialog")));
}

TEST_F(LoaderDialogTest, ASecondBuildReturnsTheLiveHub) {
  EXPECT_EQ(&BuildSharedDialogs(), &Dialogs());
  harness.Frames(1);
  EXPECT_EQ(harness.App().Find("SharedDialogs")->Parent(), nullptr);
  std::size_t canvases = 0;
  // Counts the roots by name, because Find returns a single object and would not reveal a second
  // canvas.
  for (std::size_t i = 0; i < harness.App().RootCount(); ++i) {
    canvases += harness.App().Root(i).Name() == "SharedDialogs" ? 1 : 0;
  }
  EXPECT_EQ(canvases, 1u);
}

}  // namespace
}  // namespace ludo
