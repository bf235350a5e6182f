// SPDX-License-Identifier: MIT
#include "engine/base/Log.h"

#include <iostream>
#include <utility>

#include "engine/base/Redact.h"

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
  static constexpr std::string_view kPrefix[] = {"[info] ", "[warning] ", "[error] "};
  std::cerr << kPrefix[static_cast<int>(level)] << message << '\n';
}

LogSink& Sink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  if (const LogSink& sink = Sink()) {
    sink(level, Redact(message));
  }
}

LogSink SetLogSink(LogSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

}  // namespace engine
