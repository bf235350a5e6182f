// SPDX-License-Identifier: MIT
// An analytics sink for tests: keeps every event in order, sends nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/Analytics.h"

namespace engine::testing {

// Copies each event's name and parameters into a list, so a test can check them after the caller's
// own data is gone. Events() gives the full records; Names() builds a new list of names alone.
class RecordingAnalytics final : public device::Analytics {
 public:
  struct Event {
    std::string name;
    std::vector<device::AnalyticsParameter> parameters;
  };

  void LogEvent(std::string_view name,
                const std::vector<device::AnalyticsParameter>& parameters = {}) override {
    events_.push_back({std::string(name), parameters});
  }
  // A later LogEvent may move the elements, so take the reference afresh instead of keeping one to
  // a single event.
  const std::vector<Event>& Events() const { return events_; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& event : events_) {
      names.push_back(event.name);
    }
    return names;
  }

 private:
  std::vector<Event> events_;
};

}  // namespace engine::testing
