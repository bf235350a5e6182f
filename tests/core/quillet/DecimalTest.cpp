// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/quillet/Decimal.h"

namespace {

using Quillet::Decimal;

// Holds Decimal to exact results by comparing the text it writes with tables of expected text.
// Values come from Parse, ParseTyped, FromDouble and FromFloat, which give std::nullopt for what
// they refuse, or from a mantissa and a count of decimals, so Decimal(2675, 3) is 2.675. Written
// carries a refusal through as std::nullopt, which lets accepted and refused input share one
// table. ToString drops trailing zeros, while ToTwoDecimals keeps two places.
std::optional<std::string> Written(std::optional<Decimal> number) {
  if (!number) {
    return std::nullopt;
  }
  return number->ToString();
}

// Commas are skipped between digits before the point, whatever the group size, so "1,2,3" is 123;
// a leading comma or one after the point is refused.
TEST(DecimalTest, ParsesAmountsExactly) {
  struct Case {
    std::string_view text;
    std::optional<std::string> expected;
  };
  // The largest value is 2^96 - 1, or 79228162514264337593543950335, so a dropped .4 still fits
  // there while a dropped .5 rounds past it and is refused. In 1234567890123456789012345678.96
  // there is room for one decimal: the dropped 6 turns .9 into 1.0, and the result ends in 679.
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"+42", "42"},
      {"1,234,567.50", "1234567.5"},
      {"1,2,3", "123"},
      {".5", "0.5"},
      {"5.", "5"},
      {"007.100", "7.1"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"-79228162514264337593543950335", "-79228162514264337593543950335"},
      // Past 28 decimals, or past the mantissa's room, the first dropped digit rounds.
      {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
      {"0.00000000000000000000000000005", "0.0000000000000000000000000001"},
      {"0.00000000000000000000000000004", "0"},
      {"1234567890123456789012345678.96", "1234567890123456789012345679"},
      {"79228162514264337593543950335.4", "79228162514264337593543950335"},
      {"79228162514264337593543950335.5", std::nullopt},
      {"79228162514264337593543950336", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {",5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.2,3", std::nullopt},
      {"1e5", std::nullopt},
      {"12a", std::nullopt},
      {"--1", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(Decimal::Parse(c.text)), c.expected) << c.text;
  }
}

TEST(DecimalTest, BinaryValuesKeepSevenOrFifteenDigits) {
  struct Case {
    double value;
    std::optional<std::string> asDouble;
    std::optional<std::string> asFloat;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // A double keeps 15 significant digits and a float 7, which removes binary noise: 0.1 + 0.2
  // reads 0.3. As a float, 16777216 is rounded at its seventh digit to 16777220. Below the 28th
  // decimal 5e-29 rounds up and 1e-29 becomes 0; 1e29 is too large and gives no value.
  const Case cases[] = {
      {0.1, "0.1", "0.1"},
      {2.675, "2.675", "2.675"},
      {0.005, "0.005", "0.005"},
      {0.1 + 0.2, "0.3", "0.3"},
      {1234567.5, "1234567.5", "1234568"},
      {16777216.0, "16777216", "16777220"},
      {123456789012345678.0, "123456789012346000", "123456800000000000"},
      {-0.0, "0", "0"},
      {1e-28, "0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      {5e-29, "0.0000000000000000000000000001", "0.0000000000000000000000000001"},
      {1e-29, "0", "0"},
      {1e-300, "0", "0"},
      {7.9e28, "79000000000000000000000000000", "79000000000000000000000000000"},
      {1e29, std::nullopt, std::nullopt},
      {infinity, std::nullopt, std::nullopt},
      {-infinity, std::nullopt, std::nullopt},
      {std::nan(""), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(Decimal::FromDouble(c.value)), c.asDouble) << c.value;
    // The cast comes first, so 1e-300 is already 0 when FromFloat sees it.
    EXPECT_EQ(Written(Decimal::FromFloat(static_cast<float>(c.value))), c.asFloat) << c.value;
  }
}

TEST(DecimalTest, RoundsHalfAwayFromZero) {
  struct Case {
    Decimal number;
    int decimals;
    std::string expected;
  };
  // Round only takes decimals away: 12.3 at two places stays 12.3. A carry may run through the
  // whole number, as 99.9995 becomes 100, and a negative that rounds to zero loses its minus sign.
  const Case cases[] = {
      {Decimal(2675, 3), 2, "2.68"}, {Decimal(-2675, 3), 2, "-2.68"}, {Decimal(2674, 3), 2, "2.67"},
      {Decimal(125, 3), 2, "0.13"},  {Decimal(-125, 3), 2, "-0.13"},  {Decimal(5, 1), 0, "1"},
      {Decimal(-5, 1), 0, "-1"},     {Decimal(4, 1), 0, "0"},         {Decimal(-4, 3), 2, "0"},
      {Decimal(123, 1), 2, "12.3"},  {Decimal(999995, 4), 2, "100"},  {Decimal(7, 0), 0, "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.number.Round(c.decimals).ToString(), c.expected) << c.number.ToString();
  }
}

TEST(DecimalTest, ComparesByValueWhateverTheScale) {
  EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
  EXPECT_EQ(Decimal(0, 28), Decimal(0));
  EXPECT_LT(Decimal(-15, 1), Decimal(-12, 1));
  EXPECT_LT(Decimal(-1), Decimal(-5, 1));
  EXPECT_LT(Decimal(-5, 1), Decimal(5, 1));
  EXPECT_GT(Decimal(1, 28), Decimal(0));
  EXPECT_LT(Decimal(999999999999, 3), Decimal(1'000'000'000));
  // Brought to a common scale of 28 decimals, the left side would need 57 digits, far more than a
  // mantissa holds, so the comparison has to cope with that.
  EXPECT_GT(Decimal(Decimal::kMaxMantissa, 0), Decimal(Decimal::kMaxMantissa, 28));
}

TEST(DecimalTest, TypedAmountsAreDigitsWithOnePoint) {
  struct Case {
    std::string_view text;
    std::optional<std::string> expected;
  };
  // Stricter than Parse: signs and commas, which Parse accepts, are refused here.
  const Case cases[] = {
      {"150", "150"},       {"99.5", "99.5"},      {".5", "0.5"},           {"5.", "5"},
      {"0100", "100"},      {"", std::nullopt},    {".", std::nullopt},     {"1.2.3", std::nullopt},
      {"-5", std::nullopt}, {"+5", std::nullopt},  {"1,000", std::nullopt}, {" 5", std::nullopt},
      {"5 ", std::nullopt}, {"1e3", std::nullopt}, {"१२", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(Decimal::ParseTyped(c.text)), c.expected) << c.text;
  }
}

TEST(DecimalTest, ArithmeticIsExact) {
  // The result is dereferenced unchecked, so pass only text that Parse accepts.
  const auto d = [](std::string_view text) { return *Decimal::Parse(text); };
  struct Case {
    Decimal result;
    std::string expected;
  };
  // DivideBy100 moves the point by two places: 50 units of the 28th decimal become half a unit and
  // round up to one, while 49 units become 0.
  const Case cases[] = {
      // Sums and products a binary reading gets wrong.
      {d("0.1") + d("0.2"), "0.3"},
      {d("1.1") * d("3"), "3.3"},
      {d("110") - d("2.2") - d("102.2") + d("102.2"), "107.8"},
      {d("0.3") - d("0.1"), "0.2"},
      {d("1000") * d("2").DivideBy100(), "20"},
      {d("110") * d("2").DivideBy100(), "2.2"},
      {(d("110") - (d("2.2") + d("100"))) * d("30").DivideBy100(), "2.34"},
      {d("150") * d("5").DivideBy100(), "7.5"},
      {d("-2.5") * d("4"), "-10"},
      {d("5") - d("7.25"), "-2.25"},
      // Past 28 decimals the last digit rounds half away from zero.
      {Decimal(50, 28).DivideBy100(), "0.0000000000000000000000000001"},
      {Decimal(-50, 28).DivideBy100(), "-0.0000000000000000000000000001"},
      {Decimal(49, 28).DivideBy100(), "0"},
      // A sum past the mantissa's room keeps its whole part and rounds its decimals.
      {Decimal(Decimal::kMaxMantissa, 28) + Decimal(Decimal::kMaxMantissa / 100, 0),
       "792281625142643375935439510.9"},
  };
  // In the last row the sum is 792281625142643375935439510.9228 and so on. With two decimals its
  // digits would exceed the largest mantissa, so one decimal is kept.
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.ToString(), c.expected);
  }
}

TEST(DecimalTest, TwoDecimalTextRoundsHalfAPaisaAway) {
  struct Case {
    std::string_view text;
    std::string expected;
  };
  const Case cases[] = {
      {"7.5", "7.50"},    {"157.5", "157.50"}, {"150", "150.00"},    {"0", "0.00"},
      {"0.005", "0.01"},  {"2.675", "2.68"},   {"1.005", "1.01"},    {"-0.005", "-0.01"},
      {"-0.004", "0.00"}, {"0.994", "0.99"},   {"99.995", "100.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decimal::Parse(c.text)->ToTwoDecimals(), c.expected) << c.text;
  }
}

}  // namespace
