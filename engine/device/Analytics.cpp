// SPDX-License-Identifier: MIT
#include "engine/device/Analytics.h"

#include "engine/base/Log.h"

namespace engine::device {
namespace {

// Owns the one current sink in a function-local static, made on first use, and formats events for
// the log. Reset and Replace destroy the previous sink, so a reference from Current must not
// outlive them.
std::unique_ptr<Analytics>& Sink() {
  static std::unique_ptr<Analytics> analytics = std::make_unique<LogAnalytics>();
  return analytics;
}

}  // namespace

Analytics& Analytics::Current() {
  return *Sink();
}

void Analytics::Reset() {
  Sink() = std::make_unique<LogAnalytics>();
}

void Analytics::Replace(std::unique_ptr<Analytics> analytics) {
  Sink() = std::move(analytics);
}

void LogAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  std::string line = "Analytics: " + std::string(name);
  // Without parameters the line ends after the name, with no empty braces.
  if (!parameters.empty()) {
    line += " {";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      line += (i == 0 ? "" : ", ") + parameters[i].name + "=" + parameters[i].value;
    }
    line += "}";
  }
  LogInfo(line);
}

}  // namespace engine::device
