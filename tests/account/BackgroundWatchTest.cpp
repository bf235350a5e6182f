// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/BackgroundWatch.h"

namespace ludo {
namespace {

// One report: "P+" paused, "P-" resumed, "F+" focused, "F-" unfocused.
bool Report(BackgroundWatch& watch, std::string_view report) {
  const bool on = report[1] == '+';
  return report[0] == 'P' ? watch.Paused(on) : watch.Focused(on);
}

TEST(BackgroundWatchTest, AReturnIsToldOnceWhateverTheOrderOfTheReports) {
  struct Case {
    std::vector<std::string_view> reports;
    // The reports that ended a stay in the background, by index.
    std::vector<int> returns;
  };
  const Case cases[] = {
      {{"P+", "P-"}, {1}},
      {{"F-", "F+"}, {1}},
      {{"F-", "P+", "P-", "F+"}, {3}},
      {{"P+", "F-", "F+", "P-"}, {3}},
      {{"F-", "P+", "F+", "P-"}, {3}},
      {{"P+", "F-", "P-", "F+"}, {3}},
      // Two stays, one return each; a repeated report changes nothing.
      {{"P+", "P-", "P-", "F-", "F+", "F+"}, {1, 4}},
      // No stay: nothing to tell.
      {{"P-", "F+"}, {}},
  };
  for (const Case& c : cases) {
    BackgroundWatch watch{.hasFocus = true};
    std::vector<int> returns;
    for (int i = 0; i < static_cast<int>(c.reports.size()); ++i) {
      if (Report(watch, c.reports[i])) {
        returns.push_back(i);
      }
    }
    EXPECT_EQ(returns, c.returns) << ::testing::PrintToString(c.reports);
  }
}

TEST(BackgroundWatchTest, WithoutFocusAtStartTheFirstResumeIsNoReturn) {
  // The state the engine's reports would leave a watch made unfocused in: focus only comes as a change.
  BackgroundWatch watch;
  EXPECT_FALSE(watch.Paused(true));
  EXPECT_FALSE(watch.Paused(false));
  EXPECT_TRUE(watch.Focused(true));
}

}  // namespace
}  // namespace ludo
