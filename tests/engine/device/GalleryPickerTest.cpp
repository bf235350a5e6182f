// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/GalleryPicker.h"
#include "engine/testing/LogCapture.h"

namespace engine::device {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shows an image picker and collects what its Picked event hands to subscribers. A picker made
// with a path raises that same path on each Show, without asking anyone, while the process's
// current picker has no path here, so it raises nothing and logs the name of the setting instead.
TEST(GalleryPickerTest, TheDesktopPicksItsGivenFileEveryTimeOrNothing) {
  std::vector<std::string> picks;
  FixedPathPicker given("/home/player/Pictures/me.jpg");
  const Subscription subscription =
      given.Picked.Subscribe([&picks](const std::string& path) { picks.push_back(path); });
  given.Show("Select Image", "picked", 512);
  given.Show("Select Image", "picked", 512);
  EXPECT_THAT(picks, ElementsAre("/home/player/Pictures/me.jpg", "/home/player/Pictures/me.jpg"));

  // The list is shared by both subscriptions, so the first picker's two paths must go before an
  // empty list can say anything about the second.
  picks.clear();
  testing::LogCapture log;
  const Subscription current =
      GalleryPicker::Current().Picked.Subscribe([&picks](const std::string& path) { picks.push_back(path); });
  GalleryPicker::Current().Show("Select Image", "picked", 512);
  EXPECT_THAT(picks, IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "PickerImagePath"));
}

}  // namespace
}  // namespace engine::device
