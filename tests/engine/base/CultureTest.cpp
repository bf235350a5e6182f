// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <ctime>
#include <string>

#include "engine/base/Culture.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// Leaves the process in the invariant culture, and ICU's own default as it found it.
class CultureTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Culture::SetCurrent("");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(savedDefault_, status);
  }

  icu::Locale savedDefault_ = icu::Locale::getDefault();
};

TEST_F(CultureTest, IndianEnglishGroupsByLakhAndCrore) {
  Culture::SetCurrent("en-IN");
  EXPECT_EQ(Culture::CurrentName(), "en-IN");
  EXPECT_EQ(Culture::CurrencySymbol(), "₹");
  const struct {
    double value;
    int digits;
    const char* number;
  } cases[] = {
      {123456.5, 2, "1,23,456.50"}, {12345678.0, 0, "1,23,45,678"}, {999.0, 2, "999.00"},
      {0.125, 2, "0.13"},           {-1234.5, 0, "-1,235"},         {2.5, 0, "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Culture::FormatNumber(c.value, c.digits), c.number) << c.value;
  }
  EXPECT_EQ(Culture::FormatCurrency(123456.5, 2), "₹1,23,456.50");
}

TEST_F(CultureTest, TheDesktopLocaleChangesNothing) {
  Culture::SetCurrent("en-IN");
  const std::string before = Culture::FormatNumber(1234567.25, 2) + Culture::CurrencySymbol();
  // What a German desktop would give ICU (ctest also runs this case with LC_ALL=de_DE.UTF-8).
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("de", "DE"), status);
  EXPECT_EQ(Culture::FormatNumber(1234567.25, 2) + Culture::CurrencySymbol(), before);
  EXPECT_EQ(before, "12,34,567.25₹");

  Culture::SetCurrent("");
  EXPECT_EQ(Culture::FormatNumber(1234567.25, 2), "1,234,567.25");
}

TEST_F(CultureTest, DatesUseTheCulturesNamesAndTheFieldsAsTheyStand) {
  Culture::SetCurrent("en-IN");
  std::tm fields{};
  fields.tm_year = 2026 - 1900;
  fields.tm_mon = 11;
  fields.tm_mday = 26;
  fields.tm_hour = 15;
  fields.tm_min = 4;
  fields.tm_sec = 9;
  EXPECT_EQ(Culture::FormatDateTime(fields, "dd MMM yyyy, hh:mm:ss a"), "26 Dec 2026, 03:04:09 pm");
  EXPECT_EQ(Culture::FormatDateTime(fields, "EEEE"), "Saturday");
}

TEST_F(CultureTest, AFloatIsItsShortestDigitsInTheCulturesSigns) {
  const struct {
    const char* culture;
    float value;
    const char* text;
  } cases[] = {
      {"", 28.6139f, "28.6139"},      {"", -77.209f, "-77.209"},     {"", 0.1f, "0.1"},
      {"", 1e-05f, "0.00001"},        {"", 12345678.0f, "12345678"}, {"en-IN", 28.6139f, "28.6139"},
      {"de-DE", -77.209f, "-77,209"}, {"sv-SE", -0.5f, "−0,5"},
  };
  for (const auto& c : cases) {
    Culture::SetCurrent(c.culture);
    EXPECT_EQ(Culture::FormatShortest(c.value), c.text) << c.culture << " " << c.value;
  }
}

// Each culture keeps the formatters it made: a switch must not keep the last culture's, and one call's
// digits must not stay for the next.
TEST_F(CultureTest, FormatsFollowEverySwitchAndEachCallsDigits) {
  const struct {
    const char* culture;
    bool currency;
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {"en-IN", true, 123456.5, 2, "₹1,23,456.50"},
      {"en-IN", false, 1234567.0, 0, "12,34,567"},
      {"en-US", true, 123456.5, 2, "$123,456.50"},
      {"en-US", false, 1234567.0, 0, "1,234,567"},
      {"de-DE", false, 1234.5, 1, "1.234,5"},
      {"en-IN", false, 1234.5, 3, "1,234.500"},
      {"en-IN", true, 5.0, 0, "₹5"},
      {"", false, 1234567.0, 0, "1,234,567"},
  };
  for (const auto& c : cases) {
    Culture::SetCurrent(c.culture);
    EXPECT_EQ(
        c.currency ? Culture::FormatCurrency(c.value, c.digits) : Culture::FormatNumber(c.value, c.digits),
        c.text)
        << c.culture << " " << c.value;
  }
  Culture::SetCurrent("en-US");
  EXPECT_EQ(Culture::CurrencySymbol(), "$");
  Culture::SetCurrent("en-IN");
  EXPECT_EQ(Culture::CurrencySymbol(), "₹");
}

TEST_F(CultureTest, AMalformedNameIsLoggedAndKeepsTheCulture) {
  Culture::SetCurrent("en-IN");
  testing::LogCapture log;
  Culture::SetCurrent("not a culture!");
  EXPECT_EQ(Culture::CurrentName(), "en-IN");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a culture!"));
}

}  // namespace
}  // namespace engine
