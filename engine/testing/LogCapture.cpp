// SPDX-License-Identifier: MIT
#include "engine/testing/LogCapture.h"

namespace engine::testing {

// Swaps in a sink that appends to lines_ and turns detail on; the destructor puts both back.
// lines_ is declared before previous_, so it is already built when the sink is set.
LogCapture::LogCapture()
    : previous_(SetLogSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
      })),
      wasDetailed_(SetLogDetailed(true)) {}

LogCapture::~LogCapture() {
  SetLogDetailed(wasDetailed_);
  SetLogSink(std::move(previous_));
}

// An empty text matches the first line of the level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::string LogCapture::All() const {
  std::string all;
  for (const Line& line : lines_) {
    all += line.text;
    all += '\n';
  }
  return all;
}

}  // namespace engine::testing
