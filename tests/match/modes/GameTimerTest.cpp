// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "match/modes/GameTimer.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using namespace std::chrono_literals;

// The server's two times, `span` apart (the server's "now" is an arbitrary day: the device clock plays no
// part).
GameTimerModel Span(std::chrono::microseconds span) {
  GameTimerModel data;
  data.UtcTime.value = std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} + 3h + 20min;
  data.EndUtcTime.value = data.UtcTime.value + span;
  return data;
}

class GameTimerTest : public CoreUiTest {
 protected:
  GameTimerTest() {
    engine::ui::RectTransform& clock = engine::ui::CreateUiObject("Clock", canvas);
    text_ = &clock.Owner().AddComponent<engine::ui::Text>();
    timer_ = &clock.Owner().AddComponent<GameTimer>();
    timer_->TxtTimer = engine::Ref<engine::ui::Text>(text_);
  }

  void Start(std::chrono::microseconds span) {
    timer_->Init(Span(span), [this] { ++warnings_; });
    // A step of no time: the text as the clock starts.
    harness.FrameWithDelta(0);
  }
  // Quarter-second frames, quick through an hour, until the span (days dropped) and 2 s more have passed.
  void RunOut(std::chrono::microseconds span) {
    const long long seconds =
        std::chrono::abs(std::chrono::duration_cast<std::chrono::seconds>(span)).count();
    for (long long quarter = 0; quarter < (seconds % 86400 + 2) * 4; ++quarter) {
      harness.FrameWithDelta(0.25);
    }
  }
  const std::string& Shown() const { return text_->text; }

  engine::ui::Text* text_ = nullptr;
  GameTimer* timer_ = nullptr;
  int warnings_ = 0;
};

struct ClockCase {
  const char* what;
  std::chrono::microseconds span;
  const char* atStart;
  int warnings;
};

// The span's days and fractions are dropped and the hours not shown; only a clock that starts at a minute
// or more warns, once, and every clock ends on 00:00 and stays there.
TEST_F(GameTimerTest, StartsAtTheServersSpanWarnsOnceAndStopsAtZero) {
  const std::vector<ClockCase> cases = {
      {"1:30", 90s, "01:30", 1},
      {"0:45", 45s, "00:45", 0},
      {"1 h 05 min", 1h + 5min, "05:00", 1},
      {"a day and 1:30", 24h + 90s, "01:30", 1},
      {"1:30 and a fraction", 90s + 700ms, "01:30", 1},
      {"exactly a minute", 60s, "01:00", 1},
      {"0:59", 59s, "00:59", 0},
      {"an end before the server's time", -5s, "00:00", 0},
      {"far before", -(1h + 5min), "00:00", 0},
  };
  for (const ClockCase& test : cases) {
    SCOPED_TRACE(test.what);
    warnings_ = 0;
    Start(test.span);
    EXPECT_EQ(Shown(), test.atStart);
    EXPECT_GE(timer_->timer, 0);
    RunOut(test.span);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(timer_->timer, 0);
    harness.Seconds(2);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(warnings_, test.warnings);
  }
}

TEST_F(GameTimerTest, WarnsWhenItShowsOneMinuteAndAgainAfterARestart) {
  Start(90s);
  harness.Seconds(29.5);
  EXPECT_EQ(Shown(), "01:00");
  EXPECT_EQ(warnings_, 1);
  harness.Seconds(10);
  EXPECT_EQ(Shown(), "00:50");
  EXPECT_EQ(warnings_, 1) << "one warning a start";
  // The server's next event 26 restarts the clock and the warning with it.
  Start(70s);
  EXPECT_EQ(Shown(), "01:10");
  harness.Seconds(10.5);
  EXPECT_EQ(warnings_, 2);
}

// A long frame (a stall) that jumps over the last second before 01:00 still warns, and the clock keeps up
// with the real time that passed.
TEST_F(GameTimerTest, ALongFrameAcrossTheMinuteStillWarns) {
  Start(62s);
  harness.Seconds(0.5);
  EXPECT_EQ(Shown(), "01:01");
  EXPECT_EQ(warnings_, 0);
  harness.FrameWithDelta(2);
  EXPECT_EQ(Shown(), "00:59");
  EXPECT_EQ(warnings_, 1);
}

}  // namespace
}  // namespace ludo
