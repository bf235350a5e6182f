// SPDX-License-Identifier: MIT
// Keeps every log line written while it lives, the detailed ones included; the previous sink and choice of
// detail come back when it ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line of the level contains the text.
  bool Contains(LogLevel level, std::string_view text) const;
  // Every captured text joined by newlines, for scanning in one go.
  std::string All() const;

 private:
  std::vector<Line> lines_;
  LogSink previous_;
  bool wasDetailed_;
};

}  // namespace engine::testing
