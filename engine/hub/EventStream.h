// SPDX-License-Identifier: MIT
// Splits a server-sent event stream into the data of its events, as the bytes come: lines end with LF,
// CRLF or CR (a CRLF split between two chunks included), the "data:" lines of one event are joined with LF,
// a blank line ends the event, comments and other fields are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::hub {

class EventStreamParser {
 public:
  // The data of every event that `bytes` completes, in order.
  std::vector<std::string> Feed(std::string_view bytes);

 private:
  void EndLine(std::vector<std::string>& events);

  std::string line_;
  // The event's data lines so far, each followed by LF.
  std::string data_;
  bool afterCarriageReturn_ = false;
};

}  // namespace engine::hub
