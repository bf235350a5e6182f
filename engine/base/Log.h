// SPDX-License-Identifier: MIT
// Developer log. Every line goes through the redactor (Redact.h), then one sink; the default writes to
// stderr, tests replace it.
//
// Levels: Info is the detailed log (requests, replies, events, each step of a turn), written only while the
// detailed log is on; Notice is one line per notable event (a screen change, a connection change, a match
// start and end); Warning and Error are always written. The detailed log is on when the environment has
// LUDO_LOG=detailed, and while a test's LogCapture lives.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Notice, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogNotice(std::string_view message) {
  Log(LogLevel::Notice, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// Replaces the sink and returns the previous one; an empty sink silences the log.
LogSink SetLogSink(LogSink sink);

// Turns the detailed log (Info lines) on or off and returns the previous choice.
bool SetLogDetailed(bool detailed);

// Outside text (a reply, a server's message or method name) as it goes into a log line: redacted, its control
// characters escaped (\n, \x1b) so it cannot start a line of its own, and cut to kExcerptBytes with its full
// length after it, such as "{"Rooms":[...]... (10485760 bytes)".
constexpr std::size_t kExcerptBytes = 300;
std::string Excerpt(std::string_view outside);

}  // namespace engine
