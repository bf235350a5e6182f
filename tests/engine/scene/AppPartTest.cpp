// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/scene/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {

struct Counter final : AppPart {
  int value = 0;
};

// Uses the part while the app takes its objects down; the sanitizer catches a part freed before them.
class CountsOnDestroy final : public Component {
 protected:
  void OnDestroy() override { ++App::Current().Part<Counter>().value; }
};

TEST(AppPartTest, OnePartPerAppLivingLongerThanItsObjects) {
  {
    App app;
    Counter& counter = app.Part<Counter>();
    EXPECT_EQ(&app.Part<Counter>(), &counter);
    counter.value = 5;
    Object::Create("Probe").AddComponent<CountsOnDestroy>();
  }
  App next;
  EXPECT_EQ(next.Part<Counter>().value, 0);
}

}  // namespace
}  // namespace engine
