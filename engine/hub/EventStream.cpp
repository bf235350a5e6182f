// SPDX-License-Identifier: MIT
#include "engine/hub/EventStream.h"

#include <utility>

namespace engine::hub {

// Collects bytes into line_ and finished data lines into data_, and returns an event once a blank
// line closes it. Both buffers and the CR flag survive between calls, so chunks may break
// anywhere.
std::vector<std::string> EventStreamParser::Feed(std::string_view bytes) {
  std::vector<std::string> events;
  for (const char c : bytes) {
    // The LF of a CRLF ends nothing more.
    if (std::exchange(afterCarriageReturn_, c == '\r') && c == '\n') {
      continue;
    }
    if (c == '\r' || c == '\n') {
      EndLine(events);
    } else {
      line_ += c;
    }
  }
  return events;
}

void EventStreamParser::EndLine(std::vector<std::string>& events) {
  const std::string line = std::exchange(line_, {});
  if (line.empty()) {
    // An event without data lines is no event.
    if (!data_.empty()) {
      // Drops the LF after the last data line: "a\nb\n" becomes "a\nb".
      data_.pop_back();
      events.push_back(std::exchange(data_, {}));
    }
    return;
  }
  if (line.front() == ':') {
    return;
  }
  const std::size_t colon = line.find(':');
  // Without a colon the whole line is the field name, so a bare "data" adds an empty line.
  if (line.compare(0, colon, "data") != 0) {
    return;
  }
  std::string_view value;
  if (colon != std::string::npos) {
    value = std::string_view(line).substr(colon + 1);
    if (value.starts_with(' ')) {
      value.remove_prefix(1);
    }
  }
  data_ += value;
  data_ += '\n';
}

}  // namespace engine::hub
