// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "match/PlayerPicture.h"

namespace ludo {
namespace {

// Only a plain short name becomes a resource path, and only http and https addresses are fetched.
TEST(PlayerPictureTest, ShortPlainNamesAreAvatarsAndOnlyWebAddressesAreFetched) {
  // The longest name kept as an avatar, "comp_1", has six characters, while the seven of "abcdefg"
  // give the fallback picture. A dot, slash or space does so even in a name of three characters,
  // as does an empty value. The scheme matches in either case, and the address comes back
  // unchanged, capitals included.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "default/User/1"},
      {"ab_c-1", "default/User/ab_c-1"},
      {"comp_1", "default/User/comp_1"},
      {"../x", "default/User/user-profile"},
      {"1.png", "default/User/user-profile"},
      {"a/b", "default/User/user-profile"},
      {"a b", "default/User/user-profile"},
      {"", "default/User/user-profile"},
      {"abcdefg", "default/User/user-profile"},
      {"../../../etc/passwd", "default/User/user-profile"},
      {"file:///etc/passwd", "default/User/user-profile"},
      {"ftp://pics/u1.png", "default/User/user-profile"},
      {"http://pics/u1.png", "http://pics/u1.png"},
      {"https://pics/u1.png", "https://pics/u1.png"},
      {"HTTPS://pics/u1.png", "HTTPS://pics/u1.png"},
  };
  for (const auto& [value, path] : cases) {
    // EXPECT lets the remaining rows run after a mismatch, so the input is printed to tell which
    // row failed.
    EXPECT_EQ(PlayerPicturePath(value), path) << value;
  }
}

}  // namespace
}  // namespace ludo
