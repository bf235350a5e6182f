// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/Pending.h"
#include "engine/time/Routine.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Starts coroutine routines on components, steps frames with a harness, and checks the exact frame
// in which each wait ends and what ends a routine early. Small coroutines write to a log, an
// optional or a Probe, which the tests compare after stepping. Work that must happen inside a
// frame goes through Host, which runs one stored action in its Update. Whatever a routine writes
// through a pointer must outlive that routine, so such storage is declared ahead of the harness or
// the routine is ended first.
std::uint64_t Frame() {
  return App::Current().Clock().FrameCount();
}

// Runs a one-shot action in the Update of a given frame.
class Host : public Component {
 public:
  // There is one slot, so a second call replaces an action that has not run yet. The frame must
  // still be ahead, or be the current one before its Update, as a frame already past never matches
  // again.
  void AtUpdateOfFrame(std::uint64_t frame, std::function<void()> action) {
    frame_ = frame;
    action_ = std::move(action);
  }

 protected:
  void Update() override {
    if (action_ && Frame() == frame_) {
      // Emptying the slot before the call makes the action run once and lets it arm a new action
      // without that being wiped afterwards.
      std::exchange(action_, {})();
    }
  }

 private:
  std::uint64_t frame_ = 0;
  std::function<void()> action_;
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// What a routine left behind; kept by the fixture ahead of the harness, whose end destroys routines still
// waiting.
struct Probe {
  bool destroyed = false;
  int resumes = 0;
};

template <class Awaitable>
Routine AwaitThenRecordFrame(Awaitable awaitable, std::optional<std::uint64_t>* resumedAt) {
  co_await awaitable;
  *resumedAt = Frame();
}

// Taking the name by value keeps it alive across the waits, when the caller's temporary is long
// gone. With frames at 0 the loop is skipped and the routine ends without waiting at all; with 2,
// started in frame 0, it ends in frame 2.
Routine LogFrames(Log* log, std::string name, int frames) {
  log->push_back(name + " begins in frame " + std::to_string(Frame()));
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
  }
  log->push_back(name + " ends in frame " + std::to_string(Frame()));
}

Routine Nest(Log* log, int childFrames) {
  log->push_back("parent begins");
  co_await LogFrames(log, "child", childFrames);
  log->push_back("parent resumes in frame " + std::to_string(Frame()));
  co_await LogFrames(log, "second child", 1);
  log->push_back("parent ends in frame " + std::to_string(Frame()));
}

Routine WaitForever(Probe* probe) {
  FrameGuard guard{&probe->destroyed};
  while (true) {
    co_await NextFrame();
    ++probe->resumes;
  }
}

Routine NestForever(Probe* outer, Probe* inner) {
  FrameGuard guard{&outer->destroyed};
  co_await WaitForever(inner);
}

class RoutineTest : public ::testing::Test {
 protected:
  Log log_;
  Probe first_;
  Probe second_;
  Probe inner_;
  testing::Harness harness_;
  Object& object_ = Object::Create("Host");
  Host& host_ = object_.AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  host_.StartRoutine(LogFrames(&log_, "routine", 1));
  EXPECT_THAT(log_, ElementsAre("routine begins in frame 0"));
  harness_.Frames(1);
  EXPECT_THAT(log_, ElementsAre("routine begins in frame 0", "routine ends in frame 1"));
}

struct ResumeCase {
  const char* name;
  Routine (*routine)(std::optional<std::uint64_t>* resumedAt);
  double timeScale;
  std::uint64_t startFrame;                  // 0: before the first frame, else in that frame's Update
  std::optional<std::uint64_t> resumeFrame;  // nullopt: still waiting after two seconds
};

bool FrameIsAtLeastFive() {
  return Frame() >= 5;
}

// The expected frames follow from 60 frames a second: half a second is 30 frames, so a wait begun
// in frame 10 ends in frame 40, and at half speed game time needs 60 frames while real time still
// needs 30. A wait of 0 seconds still costs one frame. EndOfFrame and a condition already true can
// end in the frame they began in, here 10.
const ResumeCase kResumeCases[] = {
    {"Seconds", [](auto* at) { return AwaitThenRecordFrame(Seconds(0.5), at); }, 1, 0, 30},
    {"Seconds from frame 10", [](auto* at) { return AwaitThenRecordFrame(Seconds(0.5), at); }, 1, 10, 40},
    {"Seconds at half speed", [](auto* at) { return AwaitThenRecordFrame(Seconds(0.5), at); }, 0.5, 0, 60},
    {"Seconds while time stands", [](auto* at) { return AwaitThenRecordFrame(Seconds(0.5), at); }, 0, 0, {}},
    {"Seconds(0)", [](auto* at) { return AwaitThenRecordFrame(Seconds(0), at); }, 1, 0, 1},
    {"Seconds(0) from frame 10", [](auto* at) { return AwaitThenRecordFrame(Seconds(0), at); }, 1, 10, 11},
    {"RealSeconds at half speed", [](auto* at) { return AwaitThenRecordFrame(RealSeconds(0.5), at); }, 0.5, 0,
     30},
    {"RealSeconds while time stands", [](auto* at) { return AwaitThenRecordFrame(RealSeconds(0.5), at); }, 0,
     0, 30},
    {"NextFrame", [](auto* at) { return AwaitThenRecordFrame(NextFrame(), at); }, 1, 0, 1},
    {"NextFrame from frame 10", [](auto* at) { return AwaitThenRecordFrame(NextFrame(), at); }, 1, 10, 11},
    {"EndOfFrame", [](auto* at) { return AwaitThenRecordFrame(EndOfFrame(), at); }, 1, 0, 1},
    {"EndOfFrame from frame 10", [](auto* at) { return AwaitThenRecordFrame(EndOfFrame(), at); }, 1, 10, 10},
    {"Until", [](auto* at) { return AwaitThenRecordFrame(Until(FrameIsAtLeastFive), at); }, 1, 0, 5},
    {"Until already true", [](auto* at) { return AwaitThenRecordFrame(Until(FrameIsAtLeastFive), at); }, 1,
     10, 10},
};

TEST(RoutineWaitTest, EachWaitResumesAtItsFrame) {
  for (const ResumeCase& c : kResumeCases) {
    std::optional<std::uint64_t> resumedAt;
    std::optional<testing::Harness> harness(std::in_place);
    Host& host = Object::Create("Host").AddComponent<Host>();
    harness->App().Clock().SetTimeScale(c.timeScale);
    const auto start = [host = &host, routine = c.routine, at = &resumedAt] {
      host->StartRoutine(routine(at));
    };
    if (c.startFrame == 0) {
      start();
    } else {
      host.AtUpdateOfFrame(c.startFrame, start);
    }
    // Two seconds are 120 frames, well past the latest expected resume in frame 60, so an empty
    // result means the wait did not end.
    harness->Seconds(2);
    EXPECT_EQ(resumedAt, c.resumeFrame) << c.name;
  }
}

// The parent takes no extra frame around a child: the first child ends in frame 2, and in that
// same frame the parent resumes and starts the second, which waits one frame and ends in 3.
TEST_F(RoutineTest, AwaitingARoutineRunsItNestedAndResumesWhenItEnds) {
  host_.StartRoutine(Nest(&log_, 2));
  EXPECT_THAT(log_, ElementsAre("parent begins", "child begins in frame 0"));
  harness_.Frames(3);
  EXPECT_THAT(log_, ElementsAre("parent begins", "child begins in frame 0", "child ends in frame 2",
                                "parent resumes in frame 2", "second child begins in frame 2",
                                "second child ends in frame 3", "parent ends in frame 3"));

  log_.clear();
  host_.StartRoutine(Nest(&log_, 0));
  EXPECT_THAT(log_, ElementsAre("parent begins", "child begins in frame 3", "child ends in frame 3",
                                "parent resumes in frame 3", "second child begins in frame 3"));
}

// The object is switched off through its parent, so deactivation has to reach down the hierarchy.
// Both coroutine frames are gone once SetActive returns, and activating again does not bring the
// routines back.
TEST_F(RoutineTest, DeactivationStopsRoutinesAndDestroysTheirFrames) {
  host_.StartRoutine(NestForever(&first_, &inner_));
  Object& parent = Object::Create("Parent");
  object_.SetParent(&parent);
  harness_.Frames(1);
  EXPECT_EQ(inner_.resumes, 1);

  parent.SetActive(false);
  EXPECT_TRUE(first_.destroyed);
  EXPECT_TRUE(inner_.destroyed);
  parent.SetActive(true);
  harness_.Frames(1);
  EXPECT_EQ(inner_.resumes, 1);
}

// A refused routine must not run even its first line, which is why the log stays empty, and the
// caller gets a handle equal to a default-made one. The capture is set up first so that it sees
// the error.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  testing::LogCapture capture;
  object_.SetActive(false);
  EXPECT_EQ(host_.StartRoutine(LogFrames(&log_, "routine", 1)), RoutineHandle());
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'Host' is not active"));
}

TEST_F(RoutineTest, DisablingTheComponentLeavesRoutinesRunning) {
  host_.StartRoutine(WaitForever(&first_));
  host_.SetEnabled(false);
  harness_.Frames(2);
  EXPECT_EQ(first_.resumes, 2);
}

TEST_F(RoutineTest, DestroyStopsRoutinesAtTheApplyPoint) {
  host_.StartRoutine(WaitForever(&first_));
  host_.Destroy();
  EXPECT_FALSE(first_.destroyed);
  harness_.Frames(1);
  EXPECT_EQ(first_.resumes, 1);
  EXPECT_TRUE(first_.destroyed);
}

TEST_F(RoutineTest, StopRoutine) {
  const RoutineHandle first = host_.StartRoutine(WaitForever(&first_));
  const RoutineHandle second = host_.StartRoutine(WaitForever(&second_));
  EXPECT_TRUE(host_.IsRunning(first));

  host_.StopRoutine(first);
  EXPECT_TRUE(first_.destroyed);
  EXPECT_FALSE(host_.IsRunning(first));
  harness_.Frames(1);
  EXPECT_EQ(first_.resumes, 0);
  EXPECT_EQ(second_.resumes, 1);

  // With 0 frames to wait, the routine is over before StartRoutine returns, so its handle is
  // already stale. Stopping a finished, a stopped and an empty handle must each leave the second
  // routine alone.
  const RoutineHandle finished = host_.StartRoutine(LogFrames(&log_, "short", 0));
  EXPECT_FALSE(host_.IsRunning(finished));
  host_.StopRoutine(finished);
  host_.StopRoutine(first);
  host_.StopRoutine(RoutineHandle());
  EXPECT_TRUE(host_.IsRunning(second));

  host_.StopAllRoutines();
  EXPECT_TRUE(second_.destroyed);
}

TEST_F(RoutineTest, StoppingAnOwnersRoutinesLeavesEveryOtherOwnersRunning) {
  Host& other = object_.AddComponent<Host>();
  // These locals die before the fixture's harness, and a routine destroyed later would write its
  // flag through a dangling pointer. Both owners' routines therefore have to end inside the test
  // body.
  Probe others;
  Probe later;
  host_.StartRoutine(WaitForever(&first_));
  other.StartRoutine(WaitForever(&others));
  host_.StartRoutine(WaitForever(&second_));

  host_.StopAllRoutines();
  EXPECT_TRUE(first_.destroyed);
  EXPECT_TRUE(second_.destroyed);
  EXPECT_FALSE(others.destroyed);
  // The owner starts again afresh; its stopped routines stay stopped.
  host_.StartRoutine(WaitForever(&later));
  harness_.Frames(1);
  EXPECT_EQ(others.resumes, 1);
  EXPECT_EQ(later.resumes, 1);
  EXPECT_EQ(first_.resumes, 0);

  other.Destroy();
  harness_.Frames(1);
  EXPECT_TRUE(others.destroyed);
  EXPECT_EQ(later.resumes, 2);
  // Before the probes go.
  host_.StopAllRoutines();
}

Routine StopsItself(Component* host, RoutineHandle* self, Log* log) {
  // The handle is stored only after StartRoutine returns, so this wait must come before *self is
  // read.
  co_await NextFrame();
  // A coroutine cannot be destroyed while it is running; the stop takes hold when it next
  // suspends, so the log line below still runs.
  host->StopRoutine(*self);
  log->push_back("goes on to its next wait");
  co_await NextFrame();
  log->push_back("resumed after stopping");
}

Routine DeactivatesItsObject(Component* host, Log* log) {
  co_await NextFrame();
  host->Owner().SetActive(false);
  log->push_back("goes on to its next wait");
  co_await NextFrame();
  log->push_back("resumed after deactivating");
}

// Both routines log the same text, so the result does not depend on which of them resumes first in
// frame 1. The two further frames would show a routine that came back.
TEST_F(RoutineTest, ARoutineStoppedFromInsideEndsAtItsNextWait) {
  RoutineHandle self;
  self = host_.StartRoutine(StopsItself(&host_, &self, &log_));
  host_.StartRoutine(DeactivatesItsObject(&host_, &log_));
  harness_.Frames(3);
  EXPECT_THAT(log_, ElementsAre("goes on to its next wait", "goes on to its next wait"));
  EXPECT_FALSE(host_.IsRunning(self));
}

Routine Receive(Pending<std::unique_ptr<int>> pending, Log* log) {
  const std::unique_ptr<int> value = co_await pending;
  log->push_back("got " + std::to_string(*value) + " in frame " + std::to_string(Frame()));
}

TEST_F(RoutineTest, PendingResumesAtTheRoutinePhaseAfterCompletion) {
  auto [pending, completion] = MakePending<std::unique_ptr<int>>();
  host_.StartRoutine(Receive(std::move(pending), &log_));
  harness_.Frames(3);
  EXPECT_TRUE(log_.empty());

  host_.AtUpdateOfFrame(4, [done = &completion] { done->Complete(std::make_unique<int>(7)); });
  harness_.Frames(1);
  EXPECT_THAT(log_, ElementsAre("got 7 in frame 4"));

  log_.clear();
  auto [ready, readyCompletion] = MakePending<std::unique_ptr<int>>();
  readyCompletion.Complete(std::make_unique<int>(8));
  host_.StartRoutine(Receive(std::move(ready), &log_));
  EXPECT_THAT(log_, ElementsAre("got 8 in frame 4"));

  log_.clear();
  auto [late, lateCompletion] = MakePending<std::unique_ptr<int>>();
  // Here the wait begins and is completed within one Update, in frame 5, yet the routine resumes
  // in 6. The lambda holds pointers, which keeps it copyable as std::function requires.
  host_.AtUpdateOfFrame(5, [this, pending = &late, done = &lateCompletion] {
    host_.StartRoutine(Receive(std::move(*pending), &log_));
    done->Complete(std::make_unique<int>(9));
  });
  harness_.Frames(2);
  EXPECT_THAT(log_, ElementsAre("got 9 in frame 6")) << "a wait never ends in the frame it began";
}

// Stopping the routine does not complete the pending value, so the completion side can still be
// called; the 7 then has no receiver and nothing is logged.
TEST_F(RoutineTest, CompletingForAStoppedRoutineIsHarmless) {
  auto [pending, completion] = MakePending<std::unique_ptr<int>>();
  const RoutineHandle handle = host_.StartRoutine(Receive(std::move(pending), &log_));
  host_.StopRoutine(handle);
  EXPECT_FALSE(completion.IsCompleted());
  completion.Complete(std::make_unique<int>(7));
  harness_.Frames(1);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace engine
