// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/net/AbsoluteUrl.h"

namespace engine::net {
namespace {

// Checks that AbsoluteHttpUrl turns an http or https address into one normal form and answers
// nullopt for anything else.
TEST(AbsoluteUrlTest, AnHttpAddressHasOneWrittenForm) {
  // Scheme and host become lower case, while the path keeps its case. A port is dropped only if it
  // is the default of its own scheme, so :443 disappears from https but stays on http. Non-ASCII
  // characters are escaped byte by byte, which makes two escapes of the two UTF-8 bytes in the
  // umlaut row.
  const struct {
    const char* address;
    const char* absolute;
  } cases[] = {
      {"https://example.com/a b.png", "https://example.com/a%20b.png"},
      {"HTTPS://Example.COM/Pics/A.png", "https://example.com/Pics/A.png"},
      {"http://example.com", "http://example.com/"},
      {"http://example.com?x=1", "http://example.com/?x=1"},
      {"  http://example.com/a.png \n", "http://example.com/a.png"},
      {"http://example.com:80/a", "http://example.com/a"},
      {"https://example.com:443/a", "https://example.com/a"},
      {"http://example.com:443/a", "http://example.com:443/a"},
      {"http://127.0.0.1:5081/files/a.png", "http://127.0.0.1:5081/files/a.png"},
      {"http://[::1]:8080/a", "http://[::1]:8080/a"},
      {"http://example.com\\pics\\a.png", "http://example.com/pics/a.png"},
      // Escapes already written stay as they are; a lone "%" is escaped itself.
      {"http://example.com/a%20b%2fc", "http://example.com/a%20b%2fc"},
      {"http://example.com/100%.png", "http://example.com/100%25.png"},
      {"http://example.com/\xC3\xA4.png", "http://example.com/%C3%A4.png"},
      {"http://example.com/a\"<>^`{|}.png", "http://example.com/a%22%3C%3E%5E%60%7B%7C%7D.png"},
      {"http://example.com/a?q=x y&r=/s?#frag ment", "http://example.com/a?q=x%20y&r=/s?#frag%20ment"},
      {"http://user:pw@example.com/a", "http://user:pw@example.com/a"},
  };
  // The second pass over the result guards against double escaping: 100%25.png must not grow into
  // 100%2525.png.
  for (const auto& c : cases) {
    EXPECT_EQ(AbsoluteHttpUrl(c.address), std::optional<std::string>(c.absolute)) << c.address;
    // The written form is its own written form.
    EXPECT_EQ(AbsoluteHttpUrl(c.absolute), std::optional<std::string>(c.absolute)) << c.absolute;
  }
}

TEST(AbsoluteUrlTest, OtherAddressesHaveNone) {
  // Covers blank input, other schemes, relative addresses, a missing host, a host with a forbidden
  // character, an unclosed IPv6 bracket, and ports that are not a number or exceed 65535.
  for (const char* address :
       {"", "   ", "ftp://example.com/a.png", "file:///etc/passwd", "javascript://x", "example.com/a.png",
        "/files/a.png", "http://", "http:///a.png", "http://exa mple.com/a", "http://example.com:80x/a",
        "http://example.com:65536/a", "http://[::1/a", "http://ex<ample.com/"}) {
    EXPECT_EQ(AbsoluteHttpUrl(address), std::nullopt) << address;
  }
}

}  // namespace
}  // namespace engine::net
