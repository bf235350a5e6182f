// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/device/LocationService.h"
#include "engine/testing/FakeLocationService.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine::device {
namespace {

using Status = LocationService::Status;

// Covers the location service from the text of its setting to a running position. ParsePosition
// turns the text into an optional position, a fixed service built from that either runs or fails
// on Start, and a fake service walks through a planned change as game frames pass. The current
// service is shared by the whole process, so tests that touch it end with Reset.
TEST(LocationServiceTest, TheSettingsPositionIsTwoDegreesInRange) {
  const struct {
    const char* text;
    std::optional<LocationPosition> position;
    // Blank text means no position was set and stays silent; text that is there but unusable also
    // gives no position, and warns.
    bool warned;
  } cases[] = {
      {"28.6139,77.2090", LocationPosition{28.6139f, 77.209f}, false},
      {" -33.86 ,\t151.21 ", LocationPosition{-33.86f, 151.21f}, false},
      {"90,-180", LocationPosition{90, -180}, false},
      {"", std::nullopt, false},
      {"   ", std::nullopt, false},
      {"28.6139", std::nullopt, true},
      {"90.5,0", std::nullopt, true},
      {"0,180.5", std::nullopt, true},
      {"nan,0", std::nullopt, true},
      {"0,inf", std::nullopt, true},
      {"1,2,3", std::nullopt, true},
      {"north,east", std::nullopt, true},
      {",", std::nullopt, true},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps an earlier case's warning from counting for this one.
    testing::LogCapture log;
    EXPECT_EQ(FixedLocationService::ParsePosition(c.text), c.position) << c.text;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "not a \"latitude,longitude\""), c.warned) << c.text;
  }
}

TEST(LocationServiceTest, TheDesktopRunsAtItsFixedPositionOrFails) {
  FixedLocationService fixed(LocationPosition{12.5f, 77.25f});
  EXPECT_TRUE(fixed.IsPermissionGranted());
  EXPECT_EQ(fixed.CurrentStatus(), Status::Stopped);
  // Before Start the position is the default one, although the service was built with 12.5, 77.25.
  EXPECT_EQ(fixed.LastPosition(), LocationPosition{});
  fixed.Start();
  EXPECT_EQ(fixed.CurrentStatus(), Status::Running);
  EXPECT_EQ(fixed.LastPosition(), (LocationPosition{12.5f, 77.25f}));

  FixedLocationService none(std::nullopt);
  none.Start();
  EXPECT_EQ(none.CurrentStatus(), Status::Failed);
  EXPECT_EQ(none.LastPosition(), LocationPosition{});

  // Until the host installs one, the process has the desktop's service without a position.
  LocationService::Current().Start();
  EXPECT_EQ(LocationService::Current().CurrentStatus(), Status::Failed);
  LocationService::Reset();
}

// The planned 2 seconds count from Start, not from Plan: the frame run before Start changes
// nothing, 119 frames after it the service is still initializing, and the 120th brings the status
// and the position together.
TEST(LocationServiceTest, TheFakeFollowsItsPlanOnTheGameClock) {
  testing::Harness harness;
  auto& fake = LocationService::Install(std::make_unique<testing::FakeLocationService>());
  fake.Plan(2, Status::Running, {1.5f, 2.5f});
  harness.Frames(1);
  EXPECT_EQ(fake.CurrentStatus(), Status::Stopped);
  fake.Start();
  harness.Frames(119);
  EXPECT_EQ(fake.CurrentStatus(), Status::Initializing);
  EXPECT_EQ(fake.LastPosition(), LocationPosition{});
  harness.Frames(1);
  EXPECT_EQ(fake.CurrentStatus(), Status::Running);
  EXPECT_EQ(fake.LastPosition(), (LocationPosition{1.5f, 2.5f}));
  EXPECT_EQ(fake.Starts(), 1);
  // The fake belongs to the installed slot and the test holds just a reference, so Reset comes
  // after the last use of it.
  LocationService::Reset();
}

}  // namespace
}  // namespace engine::device
