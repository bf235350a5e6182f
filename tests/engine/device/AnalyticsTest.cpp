// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/Analytics.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RecordingAnalytics.h"

namespace engine::device {
namespace {

TEST(AnalyticsTest, TheDesktopWritesEachEventAsOneLogLine) {
  testing::LogCapture log;
  Analytics::Current().LogEvent("purchase", {{"Currency", "INR"}, {"Value", "100"}});
  Analytics::Current().LogEvent("first_payment");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Analytics: purchase {Currency=INR, Value=100}"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Analytics: first_payment"));
}

TEST(AnalyticsTest, ARecordingSinkKeepsTheEventsUntilReset) {
  auto& recording = Analytics::Install(std::make_unique<testing::RecordingAnalytics>());
  Analytics::Current().LogEvent("a");
  Analytics::Current().LogEvent("b", {{"k", "v"}});
  EXPECT_EQ(recording.Names(), (std::vector<std::string>{"a", "b"}));
  Analytics::Reset();
  testing::LogCapture log;
  Analytics::Current().LogEvent("c");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Analytics: c"));
}

}  // namespace
}  // namespace engine::device
