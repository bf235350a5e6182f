// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Shake.h"

namespace engine {
namespace {

class Body : public Component {
 public:
  Vector3 position{2, 3, 4};
};

struct ShakeCase {
  const char* name;
  float randomness;
  float random;  // what the random source always gives
  FadeOut fadeOut;
  Vector2 first;  // the offsets of the two points of the path
  Vector2 second;
};

const ShakeCase kShakeCases[] = {
    // The second point lies opposite the first, at half the strength when fading out.
    {"fading out", 0, 0, FadeOut::Yes, {1, 0}, {-0.5f, 0}},
    {"at full strength", 0, 0, FadeOut::No, {1, 0}, {-1, 0}},
    // Three quarters of a turn to start with; turned half a turn more and another quarter turn at random.
    {"at random", 1, 0.75f, FadeOut::Yes, {0, -1}, {-0.5f, 0}},
};

TEST(ShakeTest, VisitsItsPointsAndEndsAtTheStart) {
  for (const ShakeCase& c : kShakeCases) {
    testing::Harness harness;
    Body& body = Object::Create("Body").AddComponent<Body>();
    const float random = c.random;
    TweenHandle shake =
        TweenShake([body = Ref<Body>(&body)] { return body.Get()->position; },
                   [body = Ref<Body>(&body)](Vector3 position) { body.Get()->position = position; },
                   {.duration = 0.5,
                    .strength = 1,
                    .vibrato = 2,
                    .randomness = c.randomness,
                    .fadeOut = c.fadeOut,
                    .random = [random] { return random; }},
                   body);
    // Three legs of ten frames each, from frame 1.
    harness.Frames(11);
    EXPECT_NEAR(body.position.x, 2 + c.first.x, 1e-4) << c.name;
    EXPECT_NEAR(body.position.y, 3 + c.first.y, 1e-4) << c.name;
    harness.Frames(10);
    EXPECT_NEAR(body.position.x, 2 + c.second.x, 1e-4) << c.name;
    EXPECT_NEAR(body.position.y, 3 + c.second.y, 1e-4) << c.name;
    EXPECT_FLOAT_EQ(body.position.z, 4) << c.name;
    harness.Frames(10);
    EXPECT_EQ(body.position, (Vector3{2, 3, 4})) << c.name;
    EXPECT_FALSE(shake.IsActive()) << c.name;
  }
}

}  // namespace
}  // namespace engine
