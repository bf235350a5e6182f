// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/ApplicationManager.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/WallClock.h"

namespace ludo {
namespace {

using namespace std::chrono;

// India's zone as a POSIX rule (no zone database needed), and the machine's zone back afterwards.
class ApplicationTimeTest : public ::testing::Test {
 protected:
  // The sign in a POSIX zone rule is what must be added to local time to reach UTC, so "IST-5:30"
  // means five and a half hours ahead of it. The C library takes up a changed TZ for certain only
  // after tzset, here and in TearDown.
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) {
      // Copied, because the setenv below may overwrite the text getenv points to.
      saved_ = zone;
    }
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
  }
  void TearDown() override {
    // An unset TZ is not the same as an empty one, so it is unset again rather than set to "".
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
    // The clock is process-wide, so it is released after each test, also when an assertion ended
    // the test early.
    engine::WallClock::SetForTesting(std::nullopt);
  }

  std::optional<std::string> saved_;
};

TEST_F(ApplicationTimeTest, ServerTimesBecomeLocalTimes) {
  // Text without an offset counts as UTC: 20:00 plus 5:30 is 01:30 on the next day. With +05:30
  // the time is already local and stays. A bare date is midnight UTC, and dashes with the year
  // last read day first, so 5-1-2026 is 5 January.
  const struct {
    const char* text;
    const char* local;
  } cases[] = {
      {"2026-12-26T03:20:07", "2026-12-26T08:50:07"},
      {"2026-12-26 20:00:00", "2026-12-27T01:30:00"},
      {"2026-12-26T03:20:07.25", "2026-12-26T08:50:07.25"},
      {"2026-12-26T03:20:07Z", "2026-12-26T08:50:07"},
      {"2026-12-26T08:50:07+05:30", "2026-12-26T08:50:07"},
      {"2026-12-26", "2026-12-26T05:30:00"},
      {"26-12-2026 03:20:07", "2026-12-26T08:50:07"},
      {"26/12/2026 03:20", "2026-12-26T08:50:00"},
      {"5-1-2026", "2026-01-05T05:30:00"},
      {"  2026-12-26T03:20:07 ", "2026-12-26T08:50:07"},
  };
  for (const auto& c : cases) {
    const std::optional<engine::json::DateTime> local = ApplicationManager::UtcToLocalTimeZone(c.text);
    ASSERT_TRUE(local) << c.text;
    EXPECT_EQ(local->Format(), c.local) << c.text;
  }
}

TEST_F(ApplicationTimeTest, TextThatIsNotADateGivesNothing) {
  engine::testing::LogCapture log;
  // Refused are an impossible day or hour, slashes with the year first, a two-digit year and mixed
  // separators.
  for (const char* text :
       {"", "soon", "31-02-2026", "26-12-2026 25:00", "2026/12/26", "26-12-26", "26-12/2026"}) {
    EXPECT_FALSE(ApplicationManager::UtcToLocalTimeZone(text)) << text;
    EXPECT_FALSE(ApplicationManager::TotalSecondsFromParticularDate(text)) << text;
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "soon"));
}

TEST_F(ApplicationTimeTest, SecondsUntilAStartTruncateTowardZero) {
  // The clock stands at 03:20:00.5. A start at 03:21:00 is 59.5 s ahead and gives 59; one at
  // 03:19:59 is 1.5 s past and gives -1, where rounding down would give -2.
  engine::WallClock::SetForTesting(sys_days{2026y / 12 / 26} + 3h + 20min + 500ms);
  const struct {
    const char* start;
    std::int64_t seconds;
  } cases[] = {
      {"2026-12-26T03:20:00", 0},   {"2026-12-26T03:21:00", 59}, {"2026-12-26T04:20:00.5", 3600},
      {"2026-12-26T03:19:00", -60}, {"2026-12-26T03:19:59", -1}, {"2026-12-27T03:20:00.5", 86400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationManager::TotalSecondsFromParticularDate(c.start), c.seconds) << c.start;
  }
}

}  // namespace
}  // namespace ludo
