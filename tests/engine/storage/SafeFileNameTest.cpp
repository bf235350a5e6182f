// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/SafeFileName.h"

namespace engine::storage {
namespace {

// Checks how an arbitrary name becomes a single file name: bytes outside the kept set turn into
// underscores, leading dots go, an empty result becomes "_", and long names are cut.
TEST(SafeFileNameTest, NamesFromOutsideStayInTheirFolder) {
  const std::string longName(300, 'x');
  // For example, "../../etc/passwd" loses its first two dots and has its three slashes replaced,
  // giving "_.._etc_passwd". A three-byte UTF-8 character gives three underscores.
  const struct {
    std::string name;
    std::string safe;
  } cases[] = {
      {"CLASSIC_ONLINE_10", "CLASSIC_ONLINE_10"},
      {"lobby-chat.v2", "lobby-chat.v2"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"a/b", "a_b"},
      {"a\\b", "a_b"},
      {"", "_"},
      {"..", "_"},
      {".hidden", "hidden"},
      {"room 7", "room_7"},
      {std::string("nul\0byte", 8), "nul_byte"},
      {"\xE0\xA4\x95", "___"},
      {longName, std::string(kMaximumSafeFileNameLength, 'x')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
  }
}

}  // namespace
}  // namespace engine::storage
