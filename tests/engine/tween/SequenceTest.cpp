// SPDX-License-Identifier: MIT
// Sequences on the virtual clock. Made before frame 1, a sequence begins in frame 1; frame k is (k - 1) / 60
// s into it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Builds sequences of tweens, intervals and callbacks, steps the harness to chosen frames and
// compares the log of name@frame notes, or the animated value, with a timeline worked out by hand.
// The fixture supplies the log, the harness and one box; Noted makes tweens on that box that log
// their start and completion. For a sequence begun in frame 1, 0.25 s falls on frame 16, 0.5 s on
// 31 and 1 s on 61.
class SequenceTest : public TweenFixture {
 protected:
  TweenHandle Noted(const std::string& name, double duration) {
    return TweenValue(10, duration).OnStart(Note(name + " start")).OnComplete(Note(name + " complete"));
  }
};

// Join starts with the item placed last, which need not be the last appended: E joins the callback
// inserted at 0.5 and ends at 1, in frame 61. At equal times completions come before what starts
// there, as in frame 31. The length is 1.25 because C ends last.
TEST_F(SequenceTest, TimelinePlacesTweensAndCallbacks) {
  SequenceHandle sequence = TweenSequence();
  sequence.OnStart(Note("sequence start")).OnComplete(Note("sequence complete"));
  sequence
      .Append(Noted("A", 0.5))           // 0 to 0.5
      .Join(Noted("B", 0.25))            // 0 to 0.25
      .AppendInterval(0.25)              // 0.5 to 0.75
      .AppendCallback(Note("callback"))  // 0.75
      .Append(Noted("C", 0.5))           // 0.75 to 1.25
      .Insert(0.25, Noted("D", 0.25))    // 0.25 to 0.5
      .InsertCallback(0.5, Note("inserted callback"))
      .Join(Noted("E", 0.5));  // 0.5 to 1
  EXPECT_DOUBLE_EQ(sequence.Duration(), 1.25);
  RunTo(100);
  EXPECT_THAT(
      log_, ElementsAre("sequence start@1", "A start@1", "B start@1", "B complete@16", "D start@16",
                        "A complete@31", "D complete@31", "inserted callback@31", "E start@31", "callback@46",
                        "C start@46", "E complete@61", "C complete@76", "sequence complete@76"));
  EXPECT_EQ(Alive(), 0u);
}

// The delay is not part of the duration, which is 0.25 + 0.5, and the sequence's own start waits
// for it: 15 frames of delay give frame 16, and 15 more of interval give 31 for A.
TEST_F(SequenceTest, DelayAndPrependedIntervalComeFirst) {
  SequenceHandle sequence = TweenSequence().SetDelay(0.25).OnStart(Note("sequence start"));
  sequence.Append(Noted("A", 0.5)).PrependInterval(0.25);
  EXPECT_DOUBLE_EQ(sequence.Duration(), 0.75);
  RunTo(100);
  EXPECT_THAT(log_, ElementsAre("sequence start@16", "A start@31", "A complete@61"));
}

TEST_F(SequenceTest, SequencesNest) {
  // Made first but appended to the outer sequence, the inner one no longer begins by itself; its
  // start moves to 0.25 s, frame 16.
  SequenceHandle inner = TweenSequence().Append(Noted("A", 0.25)).AppendCallback(Note("inner callback"));
  TweenSequence().Append(Noted("B", 0.25)).Append(inner).OnComplete(Note("outer complete"));
  RunTo(100);
  EXPECT_THAT(log_, ElementsAre("B start@1", "B complete@16", "A start@16", "A complete@31",
                                "inner callback@31", "outer complete@31"));
}

// Where the sequence is built decides when it begins: at the next tween update.
class Builder : public Component {
 public:
  std::uint64_t buildInUpdateOf = 0;
  std::vector<std::string>* log = nullptr;

  static void Build(std::vector<std::string>* log) {
    const auto note = [log](const char* what) { return NoteIn(log, what); };
    TweenSequence().OnStart(note("start")).AppendCallback(note("callback at 0")).AppendInterval(1);
  }

 protected:
  void Update() override {
    if (CurrentFrame() == buildInUpdateOf) {
      Build(log);
    }
  }
};

struct BeginCase {
  const char* name;
  void (*build)(Builder& builder);  // called before frame 1
  std::uint64_t frame;              // the sequence begins in
};

const BeginCase kBeginCases[] = {
    {"before the first frame", [](Builder& b) { Builder::Build(b.log); }, 1},
    {"in Update", [](Builder& b) { b.buildInUpdateOf = 5; }, 5},
    {"in a delayed call",
     [](Builder& b) { b.Invoke("Build", 5.0 / 60, [log = b.log] { Builder::Build(log); }); }, 6},
    {"in a tween's callback",
     [](Builder& b) {
       // Begun in frame 1, the tween completes four frames later, in 5. A sequence made during
       // that tween update is not taken up by it and begins in 6.
       TweenBox(*b.Owner().GetComponent<Box>(), 1, 4.0 / 60).OnComplete([log = b.log] {
         Builder::Build(log);
       });
     },
     6},
};

TEST(SequenceBeginTest, BeginsAtTheNextTweenUpdate) {
  for (const BeginCase& c : kBeginCases) {
    std::vector<std::string> log;
    Harness harness;
    Object& object = Object::Create("Builder");
    object.AddComponent<Box>();
    Builder& builder = object.AddComponent<Builder>();
    builder.log = &log;
    c.build(builder);
    harness.Frames(10);
    const std::string frame = std::to_string(c.frame);
    EXPECT_THAT(log, ElementsAre("start@" + frame, "callback at 0@" + frame)) << c.name;
  }
}

TEST_F(SequenceTest, OpensAnInactiveObjectAtItsStart) {
  // A dialog's pop: shown at half size when the sequence starts, full size 0.35 s later, overshooting on
  // the way.
  Object& dialog = Object::Create("Dialog");
  Box& scale = dialog.AddComponent<Box>();
  dialog.SetActive(false);
  // The sequence has no target of its own, so the inactive dialog does not hold it back. Its
  // OnStart runs before the tween inside reads its start value, so the tween goes from 0.5 to 1.
  SequenceHandle pop = TweenSequence().OnStart([dialog = Ref<Object>(&dialog), scale = Ref<Box>(&scale)] {
    scale.Get()->value = 0.5f;
    dialog.Get()->SetActive(true);
  });
  pop.Append(TweenBox(scale, 1, 0.35).SetEase(Ease::OutBack));
  harness_.Frames(1);
  EXPECT_TRUE(dialog.ActiveSelf());
  EXPECT_FLOAT_EQ(scale.value, 0.5f);
  float largest = 0;
  // 0.35 s are 21 frames. The overshoot is about a tenth of the distance of 0.5, so the peak lies
  // near 1.05.
  for (int i = 0; i < 21; ++i) {
    harness_.Frames(1);
    largest = std::max(largest, scale.value);
  }
  EXPECT_FLOAT_EQ(scale.value, 1);
  EXPECT_GT(largest, 1.02f);
  EXPECT_FALSE(pop.IsActive());
}

struct LoopCase {
  const char* name;
  LoopType type;
  // Frame 46 is halfway through the second loop, where both loop types give 5; the value at the
  // end tells them apart.
  float valueAt46;
  std::vector<std::string> log;
};

const LoopCase kLoopCases[] = {
    {"restart",
     LoopType::Restart,
     5,
     {"at 0@1", "at end@31", "step@31", "at 0@31", "at end@61", "step@61", "complete@61"}},
    // A callback at a turning point runs once; backwards the head passes the one at 0 again.
    {"yoyo", LoopType::Yoyo, 5, {"at 0@1", "at end@31", "step@31", "at 0@61", "step@61", "complete@61"}},
};

TEST(SequenceLoopTest, LoopsReplayTheTimeline) {
  for (const LoopCase& c : kLoopCases) {
    std::vector<std::string> log;
    const auto note = [&log](const char* what) { return NoteIn(&log, what); };
    Harness harness;
    Box& box = Object::Create("Box").AddComponent<Box>();
    TweenSequence()
        .Append(TweenBoxLinearly(box, 10, 0.5))
        .AppendCallback(note("at end"))
        .InsertCallback(0, note("at 0"))
        .SetLoops(2, c.type)
        .OnStepComplete(note("step"))
        .OnComplete(note("complete"));
    harness.Frames(16);
    EXPECT_NEAR(box.value, 5, 1e-4) << c.name;
    harness.Frames(30);
    EXPECT_NEAR(box.value, c.valueAt46, 1e-4) << c.name;
    harness.Frames(30);
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_NEAR(box.value, c.type == LoopType::Yoyo ? 0 : 10, 1e-4) << c.name;
  }
}

// The value stays at 5 where the kill left it, no completion is reported, and the tween inside is
// told before the sequence.
TEST_F(SequenceTest, KillEndsEveryTweenInside) {
  SequenceHandle sequence = TweenSequence().Append(TweenValue(10, 1).OnKill(Note("tween killed")));
  sequence.OnKill(Note("sequence killed")).OnComplete(Note("complete"));
  RunTo(31);
  sequence.Kill();
  RunTo(61);
  EXPECT_THAT(log_, ElementsAre("tween killed@31", "sequence killed@31"));
  EXPECT_NEAR(box_.value, 5, 1e-4);
}

// One lost target ends the whole sequence, the tween on the other box included. Destroy called
// after frame 31 takes effect at the end of 32, and the tween update of 33 notices it.
TEST_F(SequenceTest, DiesWithTheTargetOfATweenInside) {
  Box& other = Object::Create("Other").AddComponent<Box>();
  SequenceHandle sequence =
      TweenSequence().Append(TweenBoxLinearly(other, 10, 1)).Join(TweenValue(10, 1)).OnKill(Note("killed"));
  RunTo(31);
  object_.Destroy();
  RunTo(40);
  EXPECT_THAT(log_, ElementsAre("killed@33"));
  EXPECT_FALSE(sequence.IsActive());
}

// Only the sequence's own target is switched off, while the box being moved stays active. The 60
// frames in between do not count, so the half second left runs from frame 91 to 121.
TEST_F(SequenceTest, PausesWithItsOwnTarget) {
  Box& other = Object::Create("Other").AddComponent<Box>();
  SequenceHandle sequence = TweenSequence(object_).Append(TweenBoxLinearly(other, 10, 1));
  RunTo(31);
  object_.SetActive(false);
  RunTo(91);
  EXPECT_NEAR(other.value, 5, 1e-4);
  EXPECT_FALSE(sequence.IsPlaying());
  object_.SetActive(true);
  RunTo(121);
  EXPECT_FLOAT_EQ(other.value, 10);
}

// Completing walks the remaining timeline in order, so B starts and completes in frame 10 although
// it was not due until 31.
TEST_F(SequenceTest, CompleteRunsTheRestAtOnce) {
  SequenceHandle sequence = TweenSequence()
                                .Append(Noted("A", 0.5))
                                .AppendCallback(Note("callback"))
                                .Append(Noted("B", 0.5))
                                .OnComplete(Note("sequence complete"));
  RunTo(10);
  sequence.Complete();
  EXPECT_THAT(log_, ElementsAre("A start@1", "A complete@10", "callback@10", "B start@10", "B complete@10",
                                "sequence complete@10"));
  EXPECT_FLOAT_EQ(box_.value, 10);
}

// A tween handed to an ended sequence is ended too rather than left to run alone, which is why the
// box stays at 0.
TEST_F(SequenceTest, AnEndedSequenceTakesNothing) {
  SequenceHandle sequence = TweenSequence();
  sequence.Kill();
  TweenHandle tween = TweenValue(10, 1);
  sequence.Append(tween).AppendCallback(Note("callback"));
  EXPECT_FALSE(tween.IsActive());
  EXPECT_DOUBLE_EQ(sequence.Duration(), 0);
  RunTo(61);
  EXPECT_FLOAT_EQ(box_.value, 0);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace engine::testing
