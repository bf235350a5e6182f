// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>

#include "account/LockCountdown.h"
#include "core/ui/Layout.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::json::DateTime;
using std::chrono::hours;
using std::chrono::minutes;

// Puts the countdown component on a box that holds the withdraw button, names that same box as the
// blocker, and sends the timer text to a label outside it, so one object both counts and bars
// taps. A test starts it with Lock, moves the harness clock by frames, then reads the label and
// tries the button.
class LockCountdownTest : public CoreUiTest {
 protected:
  LockCountdownTest() {
    ui::Column column = ui::Column::On(canvas);
    engine::ui::RectTransform& box = column.AddBox("Lock", ui::kTheme.button);
    button = ui::Column::On(box, 0).AddButton("BtnWithdraw", "Withdraw");
    countdown = &box.Owner().AddComponent<WinningLockCountdown>();
    AddBlocker(*countdown, box);
    countdown->TxtTimer = column.AddText("TxtTimer", ui::kTheme.body);
    harness.Frames(1);
  }

  // Start and end both derive from one fixed server time, so only the span matters, and a negative
  // span gives a lock that is already over.
  void Lock(std::chrono::microseconds span) {
    const DateTime now = *DateTime::Parse("2026-12-26T10:00:00");
    countdown->InitCountdownTimer({now.value + span}, now);
  }
  std::string Shown() { return harness.TextOf("Canvas/TxtTimer"); }
  // TryTap yields a value when the tap fails to reach the button, so a value means blocked.
  bool Blocked() { return harness.TryTap("Canvas/Lock/BtnWithdraw").has_value(); }

  engine::Ref<engine::ui::Button> button;
  WinningLockCountdown* countdown = nullptr;
};

TEST_F(LockCountdownTest, CountsDownEveryFrameAndBlocksTheButtonUntilZero) {
  Lock(minutes(90));
  harness.Frames(1);
  EXPECT_EQ(Shown(), "01h:29m:59s");
  EXPECT_TRUE(Blocked());
  harness.Seconds(1);
  EXPECT_EQ(Shown(), "01h:29m:58s");
  // About 5399 s are left, so this leaves a fraction of a second: the label rounds down to zero
  // while the block still holds.
  harness.FrameWithDelta(5398.0);
  EXPECT_EQ(Shown(), "00h:00m:00s");
  EXPECT_TRUE(Blocked()) << "under a second left";
  harness.Seconds(1);
  EXPECT_FALSE(Blocked()) << "the lock is over: the tap reaches the button";
}

TEST_F(LockCountdownTest, TheWholeSpanCountsDaysAndMinimisedTimeIncluded) {
  struct Case {
    std::chrono::microseconds span;
    double realSecondsLater;
    const char* shown;
  };
  const Case cases[] = {
      {hours(25), 0, "25h:00m:00s"},
      {hours(49) + minutes(1), 0, "49h:01m:00s"},
      // A frame after an hour minimised: the hour counts.
      {minutes(90), 3600, "00h:30m:00s"},
      // A lock that ended before the server's time: none.
      {-minutes(5), 0, "00h:00m:00s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Lock(c.span);
    harness.FrameWithDelta(c.realSecondsLater);
    EXPECT_EQ(Shown(), c.shown);
    // No case stops inside the last second, so here a zero label and a free button coincide.
    EXPECT_EQ(Blocked(), std::string_view(c.shown) != "00h:00m:00s");
  }
}

}  // namespace
}  // namespace ludo
