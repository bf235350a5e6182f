// SPDX-License-Identifier: MIT
// The analytics service: named events with text parameters. The process has one current sink: the
// desktop's writes each event as a log line unless a test installs a recording one. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::device {

struct AnalyticsParameter {
  std::string name;
  std::string value;
};

class Analytics {
 public:
  virtual ~Analytics() = default;

  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;

  static Analytics& Current();
  template <std::derived_from<Analytics> T>
  static T& Install(std::unique_ptr<T> analytics) {
    T& installed = *analytics;
    Replace(std::move(analytics));
    return installed;
  }
  // Back to the log sink.
  static void Reset();

 private:
  static void Replace(std::unique_ptr<Analytics> analytics);
};

// "Analytics: name {a=1, b=2}" as one info line.
class LogAnalytics final : public Analytics {
 public:
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;
};

}  // namespace engine::device
