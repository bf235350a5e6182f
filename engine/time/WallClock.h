// SPDX-License-Identifier: MIT
// The calendar date and time of the machine, for texts and dates that follow the player's day. Timers and
// timeouts never use it: they run on the engine clock. Tests set the time they need.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The system clock, or the time a test set.
  static TimePoint Now();
  // The fields of Now() in the machine's time zone.
  static std::tm LocalNow();
  // The fields of Now() in UTC.
  static std::tm UtcNow();

  // Fixes Now() at the given time until it is cleared with std::nullopt.
  static void SetForTesting(std::optional<TimePoint> time);
};

}  // namespace engine
