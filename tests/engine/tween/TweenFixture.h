// SPDX-License-Identifier: MIT
// A component holding a value to animate, and a fixture with one such on an object and a log of what
// callbacks did in which frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {

class Box : public Component {
 public:
  float value = 0;
};

inline std::uint64_t CurrentFrame() {
  return App::Current().Clock().FrameCount();
}

// A callback that notes "what@frame" in `log`.
inline std::function<void()> NoteIn(std::vector<std::string>* log, std::string what) {
  return [log, what = std::move(what)] {
    std::string line = what;
    line += '@';
    line += std::to_string(CurrentFrame());
    log->push_back(std::move(line));
  };
}

// A tween of the box's value with the default ease, the box as its target.
inline TweenHandle TweenBox(Box& box, float end, double duration) {
  return TweenTo([box = Ref<Box>(&box)] { return box.Get()->value; },
                 [box = Ref<Box>(&box)](float value) { box.Get()->value = value; }, end, duration, box);
}

// The same, linear, which makes values at times easy to tell.
inline TweenHandle TweenBoxLinearly(Box& box, float end, double duration) {
  return TweenBox(box, end, duration).SetEase(Ease::Linear);
}

class TweenFixture : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;

  TweenHandle TweenValue(float end, double duration) { return TweenBoxLinearly(box_, end, duration); }

  std::function<void()> Note(std::string what) { return NoteIn(&log_, std::move(what)); }

  // Runs frames until the frame count reaches `frame`.
  void RunTo(std::uint64_t frame) {
    while (CurrentFrame() < frame) {
      harness_.Frames(1);
    }
  }

  static std::size_t Alive() { return TweenManager::Current().Count(); }

  Log log_;  // outlives the harness, whose end drops the tweens that note here
  Harness harness_;
  Object& object_ = Object::Create("Box");
  Box& box_ = object_.AddComponent<Box>();
};

}  // namespace engine::testing
