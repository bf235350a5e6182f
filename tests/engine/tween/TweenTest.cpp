// SPDX-License-Identifier: MIT
// Tweens on the virtual clock. Made before frame 1, a tween begins in frame 1; frame k is (k - 1) / 60 s of
// game time after it, at time scale 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Plays tweens on a box and checks its value, the callback log and the state seen through the
// handles at known frames. The table-driven tests build a new harness for each row, so frame count
// and time scale start afresh; the others use the fixture's box and log. Code between two steps
// runs after one frame and before the next. A linear tween from 0 to 10 over 1 s, begun in frame
// 1, is at 5 in frame 31 and done in frame 61.
struct TimingCase {
  const char* name;
  std::optional<Ease> ease;  // none: the default
  double delay;
  double timeScale;
  TimeSource source;
  int loops;
  LoopType loopType;
  // Frames must rise from entry to entry, as the test steps by the difference to the current
  // frame.
  std::vector<std::pair<std::uint64_t, float>> values;  // frame, value after it
  bool activeAfter;
};

// Restarting twice shows 0 in frame 61, since that moment already belongs to the second loop,
// while the last end, frame 121, keeps 10. Incremental goes on from 10 to 20. In the eased yoyo,
// frame 76 is 0.25 s into the way back, so the curve is read at 0.75: 1 - 0.25 * 0.25 = 0.9375,
// times 10. For the endless yoyo, frame 541 ends the ninth loop, an odd one, so the value is 10.
const TimingCase kTimingCases[] = {
    {"linear",
     Ease::Linear,
     0,
     1,
     TimeSource::Game,
     1,
     LoopType::Restart,
     {{1, 0}, {31, 5}, {61, 10}},
     false},
    {"out-quad by default", std::nullopt, 0, 1, TimeSource::Game, 1, LoopType::Restart, {{31, 7.5f}}, true},
    {"delay",
     Ease::Linear,
     0.5,
     1,
     TimeSource::Game,
     1,
     LoopType::Restart,
     {{31, 0}, {61, 5}, {91, 10}},
     false},
    {"game time at half speed",
     Ease::Linear,
     0,
     0.5,
     TimeSource::Game,
     1,
     LoopType::Restart,
     {{61, 5}, {121, 10}},
     false},
    {"real time at half speed",
     Ease::Linear,
     0,
     0.5,
     TimeSource::Real,
     1,
     LoopType::Restart,
     {{31, 5}, {61, 10}},
     false},
    {"game time standing", Ease::Linear, 0, 0, TimeSource::Game, 1, LoopType::Restart, {{121, 0}}, true},
    {"real time standing",
     Ease::Linear,
     0.5,
     0,
     TimeSource::Real,
     1,
     LoopType::Restart,
     {{61, 5}, {91, 10}},
     false},
    {"restart twice",
     Ease::Linear,
     0,
     1,
     TimeSource::Game,
     2,
     LoopType::Restart,
     {{31, 5}, {61, 0}, {91, 5}, {121, 10}},
     false},
    {"yoyo twice",
     Ease::Linear,
     0,
     1,
     TimeSource::Game,
     2,
     LoopType::Yoyo,
     {{31, 5}, {61, 10}, {91, 5}, {121, 0}},
     false},
    // Backwards the curve is mirrored in time: the way back starts slowly.
    {"eased yoyo",
     Ease::OutQuad,
     0,
     1,
     TimeSource::Game,
     2,
     LoopType::Yoyo,
     {{31, 7.5f}, {76, 9.375f}, {91, 7.5f}},
     true},
    {"incremental twice",
     Ease::Linear,
     0,
     1,
     TimeSource::Game,
     2,
     LoopType::Incremental,
     {{61, 10}, {91, 15}, {121, 20}},
     false},
    {"yoyo for ever",
     Ease::Linear,
     0,
     1,
     TimeSource::Game,
     -1,
     LoopType::Yoyo,
     {{61, 10}, {121, 0}, {151, 5}, {541, 10}},
     true},
};

TEST(TweenTimingTest, ValuesFollowTheClock) {
  for (const TimingCase& c : kTimingCases) {
    Harness harness;
    harness.App().Clock().SetTimeScale(c.timeScale);
    Box& box = Object::Create("Box").AddComponent<Box>();
    TweenHandle tween =
        TweenBox(box, 10, 1).SetDelay(c.delay).SetTimeSource(c.source).SetLoops(c.loops, c.loopType);
    // Left unset, the tween keeps its default curve, which the out-quad row relies on: 7.5 at half
    // time.
    if (c.ease) {
      tween.SetEase(*c.ease);
    }
    for (const auto& [frame, value] : c.values) {
      harness.Frames(static_cast<int>(frame - CurrentFrame()));
      EXPECT_NEAR(box.value, value, 1e-4) << c.name << " at frame " << frame;
    }
    EXPECT_EQ(tween.IsActive(), c.activeAfter) << c.name;
  }
}

class TweenTest : public TweenFixture {};

// OnStart waits for the delay and runs once, not once per loop. In the last frame the order is
// step, complete, kill.
TEST_F(TweenTest, CallbacksComeInOrder) {
  int updates = 0;
  TweenValue(10, 0.5)
      .SetDelay(0.25)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"))
      .OnUpdate([&updates] { ++updates; });
  RunTo(100);
  EXPECT_THAT(log_, ElementsAre("start@16", "step@46", "step@76", "complete@76", "kill@76"));
  EXPECT_EQ(updates, 61);  // frames 16 to 76
  EXPECT_EQ(Alive(), 0u);
}

// The value is 2 when the tween is made and 4 when the delay ends in frame 31; halfway from 4 to
// 12 is 8, where a start at 2 would give 7. The 100 set in OnStart is overwritten in the same
// update.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  box_.value = 2;
  TweenValue(12, 1).SetDelay(0.5).OnStart([box = &box_] { box->value = 100; });
  RunTo(20);
  box_.value = 4;
  // Read before OnStart runs, shown after it.
  RunTo(31);
  EXPECT_FLOAT_EQ(box_.value, 4);
  RunTo(61);
  EXPECT_NEAR(box_.value, 8, 1e-4);
}

struct EndCase {
  const char* name;
  int loops;
  std::uint64_t frame;  // the end is called after this frame
  void (*end)(TweenHandle&);
  float value;
  std::vector<std::string> log;
};

// Kill alone leaves the value and reports no completion. Completing before the first update still
// runs OnStart, so the callbacks keep their order, all in frame 0. An endless loop completed in
// frame 91, midway through its second pass, goes to 10, the end of a pass.
const EndCase kEndCases[] = {
    {"kill leaves the value mid-way", 1, 31, [](TweenHandle& t) { t.Kill(); }, 5, {"start@1", "kill@31"}},
    {"kill with completion jumps to the end",
     1,
     31,
     [](TweenHandle& t) { t.Kill(Complete::Yes); },
     10,
     {"start@1", "complete@31", "kill@31"}},
    {"complete before the beginning",
     1,
     0,
     [](TweenHandle& t) { t.Complete(); },
     10,
     {"start@0", "complete@0", "kill@0"}},
    {"complete of an endless loop ends the loop",
     -1,
     91,
     [](TweenHandle& t) { t.Complete(); },
     10,
     {"start@1", "complete@91", "kill@91"}},
};

TEST(TweenEndTest, KillAndComplete) {
  for (const EndCase& c : kEndCases) {
    std::vector<std::string> log;
    const auto note = [&log](const char* what) { return NoteIn(&log, what); };
    Harness harness;
    Box& box = Object::Create("Box").AddComponent<Box>();
    TweenHandle tween = TweenBoxLinearly(box, 10, 1)
                            .SetLoops(c.loops)
                            .OnStart(note("start"))
                            .OnComplete(note("complete"))
                            .OnKill(note("kill"));
    harness.Frames(static_cast<int>(c.frame));
    c.end(tween);
    EXPECT_FALSE(tween.IsActive()) << c.name;
    harness.Seconds(3);
    EXPECT_NEAR(box.value, c.value, 1e-4) << c.name;
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(TweenManager::Current().Count(), 0u) << c.name;
  }
}

TEST_F(TweenTest, DestroyedTargetKillsTheTween) {
  TweenHandle tween = TweenValue(10, 1).OnComplete(Note("complete")).OnKill(Note("kill"));
  TweenHandle completed = TweenValue(10, 1).OnComplete(Note("completed complete"));
  // This one is completed by hand in the gap between the target's destruction and the tween update
  // that notices it; its callback must not run, as the log shows.
  RunTo(31);
  object_.Destroy();  // at the end of frame 32
  RunTo(32);
  // Gone before the tweens' next update: completing touches nothing.
  completed.Complete();
  RunTo(40);
  EXPECT_THAT(log_, ElementsAre("kill@33"));
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed.IsActive());
  EXPECT_EQ(Alive(), 0u);
}

struct PauseCase {
  const char* name;
  void (*stop)(Object& object, TweenHandle& tween);
  void (*resume)(Object& object, TweenHandle& tween);
};

const PauseCase kPauseCases[] = {
    {"target's object inactive", [](Object& o, TweenHandle&) { o.SetActive(false); },
     [](Object& o, TweenHandle&) { o.SetActive(true); }},
    {"target's parent inactive",
     [](Object& o, TweenHandle&) {
       Object& parent = Object::Create("Parent");
       o.SetParent(&parent);
       parent.SetActive(false);
     },
     [](Object& o, TweenHandle&) { o.Parent()->SetActive(true); }},
    {"paused", [](Object&, TweenHandle& t) { t.Pause(); }, [](Object&, TweenHandle& t) { t.Play(); }},
};

// The 120 stopped frames do not count: 15 frames after resuming, the tween is at 0.75 s and 7.5,
// and after 15 more it ends. A stopped tween stays active without playing, and it counts as
// playing again at once on resuming, before another frame.
TEST(TweenPauseTest, StandsWhileStopped) {
  for (const PauseCase& c : kPauseCases) {
    Harness harness;
    Object& object = Object::Create("Box");
    Box& box = object.AddComponent<Box>();
    TweenHandle tween = TweenBoxLinearly(box, 10, 1);
    harness.Frames(31);
    c.stop(object, tween);
    harness.Seconds(2);
    EXPECT_NEAR(box.value, 5, 1e-4) << c.name;
    EXPECT_TRUE(tween.IsActive()) << c.name;
    EXPECT_FALSE(tween.IsPlaying()) << c.name;
    c.resume(object, tween);
    EXPECT_TRUE(tween.IsPlaying()) << c.name;
    harness.Frames(15);
    EXPECT_NEAR(box.value, 7.5, 1e-4) << c.name;
    harness.Frames(15);
    EXPECT_FALSE(tween.IsActive()) << c.name;
  }
}

// The delay does not run down while the target is inactive; otherwise it would have been over by
// frame 16.
TEST_F(TweenTest, DelayWaitsForTheTargetToBeActive) {
  object_.SetActive(false);
  TweenValue(10, 1).SetDelay(0.25).OnStart(Note("start"));
  RunTo(60);
  object_.SetActive(true);
  RunTo(100);
  // Begun in frame 61, started a quarter of a second later.
  EXPECT_THAT(log_, ElementsAre("start@76"));
}

// The second tween is made during the update of frame 31 and reads its start value when it begins,
// so it runs from 10: 5 after 15 frames in 47, 0 after 30 in 62.
TEST_F(TweenTest, TweenMadeInACallbackBeginsAtTheNextUpdate) {
  TweenValue(10, 0.5).OnComplete([this] { TweenValue(0, 0.5).OnStart(Note("second start")); });
  RunTo(31);
  EXPECT_FLOAT_EQ(box_.value, 10);
  RunTo(47);
  EXPECT_THAT(log_, ElementsAre("second start@32"));
  EXPECT_NEAR(box_.value, 5, 1e-4);
  RunTo(62);
  EXPECT_FLOAT_EQ(box_.value, 0);
  EXPECT_EQ(Alive(), 0u);
}

// From inside one tween's update, frame 10 ends three tweens, the running one included, so the
// update must cope with tweens ending while it goes through them. The log gives the kill order:
// the one killed by handle, then those on box_ in the order they were made.
TEST_F(TweenTest, CallbacksMayKillAndCompleteTweensDuringTheUpdate) {
  Object& other = Object::Create("Other");
  Box& otherBox = other.AddComponent<Box>();
  TweenHandle later = TweenBoxLinearly(otherBox, 10, 1).OnKill(Note("later killed"));
  TweenValue(10, 1).OnKill(Note("sibling killed"));
  TweenHandle first = TweenValue(10, 1);
  // Kills tweens before and after it in the update order, itself among them, then completes one dead one.
  first.OnUpdate([this, later, first]() mutable {
    if (CurrentFrame() == 10) {
      later.Kill();
      KillTweens(box_);
      first.Complete();
    }
  });
  first.OnKill(Note("first killed"));
  // Completing itself from its own update.
  Box& third = Object::Create("Third").AddComponent<Box>();
  TweenHandle self = TweenBoxLinearly(third, 20, 1);
  self.OnUpdate([self]() mutable {
    if (CurrentFrame() == 5) {
      self.Complete();
    }
  });
  RunTo(20);
  EXPECT_THAT(log_, ElementsAre("later killed@10", "sibling killed@10", "first killed@10"));
  EXPECT_FLOAT_EQ(third.value, 20);
  EXPECT_EQ(Alive(), 0u);
}

// A copy refers to the same tween, so a kill through one handle shows in the other. After that the
// chained setters and Complete must change nothing: the value stays at the 5 of frame 31. A
// default-made handle can be killed without effect too.
TEST_F(TweenTest, HandlesAreWeak) {
  TweenHandle tween = TweenValue(10, 1);
  TweenHandle copy = tween;
  EXPECT_TRUE(copy.IsActive());
  RunTo(31);
  tween.Kill();
  EXPECT_FALSE(copy.IsActive());
  // Every call on an ended tween does nothing.
  copy.SetEase(Ease::OutBack).SetDelay(1).SetLoops(-1).OnComplete(Note("complete"));
  copy.Complete();
  copy.Play();
  RunTo(61);
  EXPECT_NEAR(box_.value, 5, 1e-4);
  EXPECT_FALSE(copy.IsActive());
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_TRUE(log_.empty());
  TweenHandle none;
  none.Kill();
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, KillTweensFindsTweensByTarget) {
  Box& otherBox = Object::Create("Other").AddComponent<Box>();
  TweenValue(10, 1);
  TweenValue(20, 1);
  TweenHandle other = TweenBoxLinearly(otherBox, 10, 1);
  SequenceHandle sequence = TweenSequence().Append(TweenBoxLinearly(otherBox, 5, 1)).Append(TweenValue(5, 1));
  RunTo(31);
  // By identity: the object is not its component.
  EXPECT_EQ(KillTweens(object_), 0);
  // The sequence adds one to the two plain tweens. It goes as a whole because one of its tweens
  // targets this box, though the one playing at the time moves the other box.
  EXPECT_EQ(KillTweens(box_), 3);
  EXPECT_EQ(KillTweens(box_), 0);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_TRUE(other.IsActive());
  // Two tweens write this box, so the test compares with the value read here, not with a computed
  // one.
  const float stopped = box_.value;
  RunTo(61);
  EXPECT_FLOAT_EQ(box_.value, stopped);
  EXPECT_FLOAT_EQ(otherBox.value, 10);
}

// A completed tween counts as found: the call returns 1, the box jumps to 10 and OnComplete runs
// in frame 31.
TEST_F(TweenTest, KillTweensMayCompleteThem) {
  TweenValue(10, 1).OnComplete(Note("complete"));
  RunTo(31);
  EXPECT_EQ(KillTweens(box_, Complete::Yes), 1);
  EXPECT_FLOAT_EQ(box_.value, 10);
  EXPECT_THAT(log_, ElementsAre("complete@31"));
}

}  // namespace
}  // namespace engine::testing
