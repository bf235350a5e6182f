// SPDX-License-Identifier: MIT
// Developer log. Every line goes through the redactor (Redact.h), then one sink; the default writes to
// stderr, tests replace it.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// Replaces the sink and returns the previous one; an empty sink silences the log.
LogSink SetLogSink(LogSink sink);

}  // namespace engine
