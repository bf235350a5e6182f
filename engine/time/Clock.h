// SPDX-License-Identifier: MIT
// The app's clock. Time is an input: App::Frame(realDelta) advances it by the delta the host measured (the
// desktop loop) or chose (tests); nothing here reads the system clock.
#pragma once

#include <cstdint>

namespace engine {

enum class TimeSource { Game, Real };

class Clock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // A long frame (a stall, a debugger stop) advances game time by at most this, which also bounds how many
  // fixed steps one frame catches up.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  // Deadlines this close count as reached, so sixty frames of 1/60 s make one second.
  static constexpr double kEpsilon = 1e-9;

  // Game time at the start of this frame: scaled, capped per frame. Inside FixedUpdate: the fixed step's
  // time.
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
  // Game time this frame took. Inside FixedUpdate: FixedDeltaTime().
  double DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  // Real time, not scaled and not capped.
  double UnscaledTime() const { return unscaledTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The same reading as UnscaledTime(): real time is only known at frame starts.
  double RealtimeSinceStartup() const { return unscaledTime_; }
  double FixedDeltaTime() const { return kFixedDeltaTime; }
  // 1 by default, 0 stops game time (and fixed steps). A change applies from the next frame.
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale);
  // Frames begun so far: 0 before the first App::Frame, 1 during it.
  std::uint64_t FrameCount() const { return frameCount_; }

  // The frame's time on the given timeline (Time() or UnscaledTime(), never the fixed step's).
  double Now(TimeSource source) const { return source == TimeSource::Game ? time_ : unscaledTime_; }
  bool Reached(double deadline, TimeSource source) const { return Now(source) + kEpsilon >= deadline; }

 private:
  friend class App;
  void BeginFrame(double realDelta);
  // Enters the next fixed step due by this frame's game time and returns true; returns false (and leaves
  // fixed-step readings) once none is due.
  bool NextFixedStep();

  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
