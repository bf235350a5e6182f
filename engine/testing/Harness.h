// SPDX-License-Identifier: MIT
// Headless app for component tests: the clock only moves when the test steps it, frame by frame. Test
// harnesses with more to drive (pointer input, widgets, fake transports) derive from it and hook into Step.
#pragma once

#include <string_view>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace engine::testing {

class Harness {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  Harness() = default;
  virtual ~Harness() = default;
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::App& App() { return app_; }

  // `count` frames of 1/60 s.
  void Frames(int count);
  // Frames of 1/60 s until at least `seconds` of real time have passed (60 frames a second).
  void Seconds(double seconds);
  void FrameWithDelta(double realDelta);
  // Requests the screen and runs one frame, at whose end it is built.
  void LoadScreen(std::string_view name);
  Object* Find(std::string_view path) const { return app_.Find(path); }

 protected:
  // Every frame goes through here.
  virtual void Step(double realDelta) { app_.Frame(realDelta); }

 private:
  engine::App app_;
};

}  // namespace engine::testing
