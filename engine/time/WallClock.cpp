// SPDX-License-Identifier: MIT
#include "engine/time/WallClock.h"

#include <ctime>

namespace engine {
namespace {

// Answers calendar questions through Now(), which prefers the fixed time held in one
// function-local optional and otherwise takes the system clock; the local and UTC breakdowns both
// start from Now(), so a fixed time moves them together.
std::optional<WallClock::TimePoint>& FixedTime() {
  static std::optional<WallClock::TimePoint> time;
  return time;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  return FixedTime().value_or(std::chrono::system_clock::now());
}

std::tm WallClock::LocalNow() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(Now());
  std::tm fields{};
  localtime_r(&seconds, &fields);
  return fields;
}

std::tm WallClock::UtcNow() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(Now());
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  return fields;
}

void WallClock::SetForTesting(std::optional<TimePoint> time) {
  FixedTime() = time;
}

}  // namespace engine
