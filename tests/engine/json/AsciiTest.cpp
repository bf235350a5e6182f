// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/json/Ascii.h"

namespace engine::json {
namespace {

// Checks that ToLowerAscii changes only A to Z: underscores and empty text pass through, and Ä
// keeps its bytes while the B after it is lowered.
TEST(AsciiTest, ToLowerAsciiLowersOnlyAsciiLetters) {
  const struct {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"GetUserCoinBalanceGuid", "getusercoinbalanceguid"},
      {"N_LOGOUT", "n_logout"},
      {"", ""},
      {"ÄB1", "Äb1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToLowerAscii(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace engine::json
