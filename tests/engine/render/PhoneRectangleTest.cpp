// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/render/Window.h"

namespace engine::render {
namespace {

// A window of any shape shows the whole 9:16 phone screen, centred, with bars on the sides that are left.
TEST(PhoneRectangleTest, TheLargestPhoneShapeFitsCentredBetweenBars) {
  struct Case {
    int width;
    int height;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},      // the phone's own shape: no bars
      {960, 540, {328, 0, 304, 540}},    // landscape: bars left and right
      {540, 1200, {0, 120, 540, 960}},   // taller: bars above and below
      {1081, 1920, {0, 0, 1080, 1920}},  // an odd pixel left over stays on the right
      {1, 1, {0, 0, 1, 1}},              // never empty
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.width << " x " << test.height);
    const SDL_Rect view = PhoneRectangle(test.width, test.height, 1080, 1920);
    EXPECT_EQ(view.x, test.expected.x);
    EXPECT_EQ(view.y, test.expected.y);
    EXPECT_EQ(view.w, test.expected.w);
    EXPECT_EQ(view.h, test.expected.h);
  }
}

}  // namespace
}  // namespace engine::render
