// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "core/startup/Versions.h"

namespace ludo {
namespace {

// Pins how version texts are read and compared, how platform names are matched, and how the
// application's own version is cut down for comparing. A version counts as one decimal number, not
// as a list of parts, so "1.10" reads as 1.1 and lies below "1.9". Texts that are not plain
// unsigned decimals give no number, and without two numbers nothing is newer.
TEST(VersionsTest, VersionTextsReadAsDecimalNumbers) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"1.9", 1.9}, {"1.10", 1.1}, {"2", 2},      {" 1.5 ", 1.5}, {"01.50", 1.5},
      {".5", 0.5},  {"", {}},      {"1.0.0", {}}, {"v2", {}},     {"-1", {}},
      {"1e3", {}},  {"1,5", {}},   {".", {}},     {"inf", {}},    {"1 .2", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadVersionNumber(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(VersionsTest, OnlyAReadableHigherNumberIsNewer) {
  const struct {
    const char* candidate;
    const char* current;
    bool newer;
  } cases[] = {
      {"1.10", "1.9", false}, {"1.9", "1.10", true}, {"1.0", "1.00", false}, {"1.01", "1.0", true},
      {"x", "1.0", false},    {"2.0", "x", false},   {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNewerVersion(c.candidate, c.current), c.newer) << c.candidate << " over " << c.current;
  }
}

// Letter case and surrounding spaces do not matter; an unknown or empty name falls to Other.
TEST(VersionsTest, PlatformsByName) {
  EXPECT_EQ(PlatformFromName("Android"), StartupPlatform::Android);
  EXPECT_EQ(PlatformFromName(" ANDROID "), StartupPlatform::Android);
  EXPECT_EQ(PlatformFromName("iOS"), StartupPlatform::IOS);
  EXPECT_EQ(PlatformFromName("Linux"), StartupPlatform::Other);
  EXPECT_EQ(PlatformFromName(""), StartupPlatform::Other);
}

TEST(VersionsTest, TheApplicationComparesByItsFirstTwoParts) {
  EXPECT_TRUE(std::regex_match(ApplicationVersion(), std::regex(R"(\d+\.\d+\.\d+)")));
  // Three parts such as "1.0.0" do not read as a number, so the last is dropped, leaving "1.0".
  EXPECT_EQ(ComparableApplicationVersion(), ApplicationVersion().substr(0, ApplicationVersion().rfind('.')));
  EXPECT_TRUE(ReadVersionNumber(ComparableApplicationVersion()));
}

}  // namespace
}  // namespace ludo
