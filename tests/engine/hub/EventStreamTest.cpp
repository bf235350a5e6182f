// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hub/EventStream.h"

namespace engine::hub {
namespace {

using Events = std::vector<std::string>;

// An event is returned only at its blank line, so unfinished data yields nothing. Several data
// lines are joined with "\n", one space after the colon is dropped, and "datum" must not pass for
// "data".
TEST(EventStreamTest, SplitsEventsWhateverTheLineEnds) {
  const struct {
    const char* stream;
    Events events;
  } cases[] = {
      {"data: initialized\n\ndata: {}\n\n", {"initialized", "{}"}},
      {"data: {\"C\":\"a\"}\r\n\r\ndata: {}\r\n\r\n", {"{\"C\":\"a\"}", "{}"}},
      {"data: one\r\rdata: two\r\r", {"one", "two"}},
      {"data: a\ndata: b\n\n", {"a\nb"}},
      {"data:tight\n\n", {"tight"}},
      {"data:  two spaces\n\n", {" two spaces"}},
      {": a comment\nevent: x\nid: 7\nretry: 10\ndata: kept\n\n", {"kept"}},
      {"\n\n\r\n", {}},
      {"data: unfinished\n", {}},
      {"data\n\n", {""}},
      {"datum: no\ndata: yes\n\n", {"yes"}},
  };
  for (const auto& c : cases) {
    EventStreamParser parser;
    EXPECT_EQ(parser.Feed(c.stream), c.events) << c.stream;
  }
}

// The parser has to keep partial lines between calls. A CR ending one chunk and the LF opening the
// next are one line end, not two, or an event would finish too early.
TEST(EventStreamTest, EventsSplitAcrossChunksComeOnceComplete) {
  const std::string stream = "data: initialized\r\n\r\ndata: {\"M\":[]}\r\n\r\ndata: {}\n\n";
  // Every split point, the one between CR and LF included.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    EventStreamParser parser;
    Events events = parser.Feed(stream.substr(0, split));
    const Events rest = parser.Feed(stream.substr(split));
    // Joining both results shows that no event is lost or returned twice.
    events.insert(events.end(), rest.begin(), rest.end());
    EXPECT_EQ(events, (Events{"initialized", "{\"M\":[]}", "{}"})) << "split at " << split;
  }
}

}  // namespace
}  // namespace engine::hub
