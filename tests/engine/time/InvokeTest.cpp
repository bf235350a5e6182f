// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Log = std::vector<std::string>;

// Checks delayed and repeating calls that a component schedules by name: when they fire on game or
// real time, in which order, and how they are replaced, cancelled or ended. Callbacks note the
// frame they ran in, the harness advances by 1/60 s frames or by one chosen delta, and the test
// compares the notes. The schedule table builds a harness for each case; the other tests use a
// fixture with one host component. A name stands for one pending call, so using it again replaces
// the earlier one.
constexpr std::string_view kHideToast = "HideToast";
constexpr std::string_view kBlink = "Blink";
constexpr std::string_view kPoll = "Poll";

// Reads the current app, so it needs a live harness.
std::uint64_t Frame() {
  return App::Current().Clock().FrameCount();
}

class Host : public Component {};

class InvokeTest : public ::testing::Test {
 protected:
  // The callbacks note what they did here; it outlives the harness.
  Log log_;
  testing::Harness harness_;
  // Follows harness_ because the object is created in the app that the harness sets up.
  Object& object_ = Object::Create("Host");
  Host& host_ = object_.AddComponent<Host>();

  std::function<void()> Note(std::string what) {
    // The text is copied into the callback, which runs long after Note has returned. The frame
    // number is read when the call fires, not when it is scheduled.
    return [log = &log_, what] { log->push_back(what + " in frame " + std::to_string(Frame())); };
  }
};

// A call on game time is due after delay / timeScale real seconds: 0.5 s at half speed means frame
// 60, and at scale 0 it never comes. Real time ignores the scale.
struct ScheduleCase {
  const char* name;
  double delay;
  double period;  // 0: once
  TimeSource source;
  double timeScale;
  std::vector<std::uint64_t> callFrames;  // within two seconds of 60-fps frames
};

const ScheduleCase kScheduleCases[] = {
    {"delay on game time", 0.5, 0, TimeSource::Game, 1, {30}},
    {"delay on game time at half speed", 0.5, 0, TimeSource::Game, 0.5, {60}},
    {"delay on game time while time stands", 0.5, 0, TimeSource::Game, 0, {}},
    {"delay on real time while time stands", 0.5, 0, TimeSource::Real, 0, {30}},
    {"delay 0: the next frame", 0, 0, TimeSource::Game, 1, {1}},
    {"repeating", 0.1, 0.5, TimeSource::Game, 1, {6, 36, 66, 96}},
    {"repeating from 0", 0, 0.75, TimeSource::Game, 1, {1, 45, 90}},
    {"repeating on real time at half speed", 0.5, 0.5, TimeSource::Real, 0.5, {30, 60, 90, 120}},
};

TEST(InvokeScheduleTest, CallsComeAtTheirFrames) {
  for (const ScheduleCase& c : kScheduleCases) {
    // Declared before the harness so that it outlives the callbacks that write to it.
    std::vector<std::uint64_t> callFrames;
    testing::Harness harness;
    harness.App().Clock().SetTimeScale(c.timeScale);
    Host& host = Object::Create("Host").AddComponent<Host>();
    const auto note = [frames = &callFrames] { frames->push_back(Frame()); };
    if (c.period > 0) {
      host.InvokeRepeating(kBlink, c.delay, c.period, note, c.source);
    } else {
      host.Invoke(kBlink, c.delay, note, c.source);
    }
    harness.Seconds(2);
    EXPECT_THAT(callFrames, ElementsAreArray(c.callFrames)) << c.name;
  }
}

TEST_F(InvokeTest, ARepeatingCallThatFellBehindFiresOncePerElapsedPeriod) {
  host_.InvokeRepeating(kPoll, 0.1, 0.1, Note("real"), TimeSource::Real);
  host_.InvokeRepeating(kBlink, 0.1, 0.1, Note("game"), TimeSource::Game);
  // Ten real calls are now 0.9, 0.8 and so on down to 0 s late. The three game calls, due at 0.1,
  // 0.2 and 0.3 of 0.333 s, are about 0.233, 0.133 and 0.033 s late. Seven real calls therefore go
  // before the first game call, and then the two alternate.
  harness_.FrameWithDelta(1.0);
  // Game time moved by the 1/3 s cap only; the most overdue call goes first across both timelines.
  EXPECT_THAT(log_, ElementsAre("real in frame 1", "real in frame 1", "real in frame 1", "real in frame 1",
                                "real in frame 1", "real in frame 1", "real in frame 1", "game in frame 1",
                                "real in frame 1", "game in frame 1", "real in frame 1", "game in frame 1",
                                "real in frame 1"));
}

TEST_F(InvokeTest, CallsDueInOneFrameRunMostOverdueFirst) {
  host_.Invoke("later", 0.1, Note("later"));
  host_.Invoke("earlier", 0.05, Note("earlier"));
  host_.Invoke("later too", 0.1, Note("later too"));
  // "earlier" is 0.15 s late and goes first. The other two are equally late, so they keep the
  // order in which they were scheduled.
  harness_.FrameWithDelta(0.2);
  EXPECT_THAT(log_, ElementsAre("earlier in frame 1", "later in frame 1", "later too in frame 1"));
}

TEST_F(InvokeTest, SchedulingANameAgainReplacesThePendingCall) {
  host_.Invoke(kHideToast, 0.5, Note("first"));
  host_.Invoke(kHideToast, 1.0, Note("second"));
  // Long enough for both deadlines; a first call that survived would show in frame 30.
  harness_.Seconds(2);
  EXPECT_THAT(log_, ElementsAre("second in frame 60"));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
  host_.Invoke(kHideToast, 0.5, Note("toast"));
  host_.InvokeRepeating(kBlink, 0.1, 0.1, Note("blink"));
  host_.Invoke(kPoll, 0.5, Note("poll"));
  EXPECT_TRUE(host_.IsInvoking(kHideToast));

  host_.CancelInvoke(kHideToast);
  EXPECT_FALSE(host_.IsInvoking(kHideToast));
  EXPECT_TRUE(host_.IsInvoking(kBlink));
  // Without a name, it cancels whatever the component still has pending.
  host_.CancelInvoke();
  EXPECT_FALSE(host_.IsInvoking(kBlink));
  EXPECT_FALSE(host_.IsInvoking(kPoll));
  harness_.Seconds(1);
  EXPECT_TRUE(log_.empty());
}

TEST_F(InvokeTest, ACallMayCancelOrRescheduleItselfAndOthers) {
  // A repeating call still counts as pending while it runs, so it can cancel itself. "poll" is due
  // at the same moment but was scheduled later, so it must be dropped even though its frame has
  // already begun.
  host_.InvokeRepeating(kBlink, 0.1, 0.1, [host = &host_, log = &log_] {
    log->push_back("blink, invoking itself: " + std::to_string(host->IsInvoking(kBlink)));
    host->CancelInvoke(kBlink);
    host->CancelInvoke(kPoll);
  });
  host_.Invoke(kPoll, 0.1, Note("poll"));
  // A single call is no longer pending once it runs, which frees its name for use from inside the
  // callback. Delay 0 then means frame 13 and not the current frame 12; otherwise a call that
  // reschedules itself could keep one frame going forever.
  host_.Invoke(kHideToast, 0.2, [this] {
    log_.push_back("toast, invoking itself: " + std::to_string(host_.IsInvoking(kHideToast)) + " in frame " +
                   std::to_string(Frame()));
    host_.Invoke(kHideToast, 0, Note("toast again"));
  });
  harness_.Seconds(1);
  EXPECT_THAT(log_, ElementsAre("blink, invoking itself: 1", "toast, invoking itself: 0 in frame 12",
                                "toast again in frame 13"));
}

TEST_F(InvokeTest, CallsGoOnWhileInactiveAndEndWithTheComponent) {
  host_.Invoke(kHideToast, 0.1, Note("while inactive"));
  // Deactivating the object does not hold back its calls: the one due after 0.1 s still comes in
  // frame 6.
  object_.SetActive(false);
  harness_.Seconds(0.5);
  EXPECT_THAT(log_, ElementsAre("while inactive in frame 6"));

  object_.SetActive(true);
  host_.InvokeRepeating(kBlink, 0.1, 0.1, Note("blink"));
  host_.Destroy();
  // Destroy does not take effect at once, so the call is still listed here, but it is gone before
  // its first deadline 0.1 s later.
  EXPECT_TRUE(host_.IsInvoking(kBlink));
  harness_.Seconds(1);
  EXPECT_THAT(log_, ElementsAre("while inactive in frame 6"));
}

TEST_F(InvokeTest, APeriodTooSmallToMoveTheDeadlineFiresOncePerFrame) {
  int calls = 0;
  // 1.0 + 1e-20 is still 1.0 in a double, so adding the period leaves the deadline where it was.
  // Catching up until the deadline has passed would never end.
  host_.InvokeRepeating(kPoll, 1.0, 1e-20, [count = &calls] { ++*count; });
  harness_.Seconds(1.1);
  // Due from frame 60 on: once in each of the frames up to 1.1 s, never stuck in one frame.
  EXPECT_GE(calls, 1);
  // 1.1 s is 66 frames, and frames 60 to 66 are seven.
  EXPECT_LE(calls, 7);
}

}  // namespace
}  // namespace engine
