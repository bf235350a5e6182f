// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/quillet/Extensions.h"
#include "engine/testing/LogCapture.h"

namespace {

using Quillet::Colors;
using Quillet::Decimal;
using Quillet::Extensions;
using Quillet::Text;

// Checks the static helpers of Extensions against tables of input and expected output: rich-text
// tags, blank and shortened text, replacements, compact numbers, enum lookups and list joining.
// The number tests first fix the format rules with exact decimal text, then feed the same function
// integers, floats, doubles and Decimal values to show what each kind keeps. Unreadable numbers
// come back as text and leave a warning, which is why one test captures the log.
TEST(ExtensionsTest, ColoredWritesNamesCodesOrNumbers) {
  struct Case {
    Colors color;
    std::string_view expected;
  };
  // A color is written in one of three ways: by its enum name, by a hex code for the bold ones and
  // hintgreen, or by its plain number when the value is not in the enum.
  const Case cases[] = {
      {Colors::aqua, "<color=aqua>Win</color>"},           {Colors::red, "<color=red>Win</color>"},
      {Colors::yellow, "<color=yellow>Win</color>"},       {Colors::boldYellow, "<color=#DEAD2D>Win</color>"},
      {Colors::boldGreen, "<color=#0D7A1F00>Win</color>"}, {Colors::boldRed, "<color=#76131300>Win</color>"},
      {Colors::boldBlue, "<color=#00438500>Win</color>"},  {Colors::hintgreen, "<color=#1E7B00>Win</color>"},
      {static_cast<Colors>(40), "<color=40>Win</color>"},  {static_cast<Colors>(-1), "<color=-1>Win</color>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::Colored("Win", c.color), c.expected) << static_cast<int>(c.color);
  }
  EXPECT_EQ(Extensions::Colored("Win", "#FF000080"), "<color=#FF000080>Win</color>");
}

TEST(ExtensionsTest, RichTextWrappers) {
  EXPECT_EQ(Extensions::Sized("Win", 40), "<size=40>Win</size>");
  // The size is written as given, with no lower limit.
  EXPECT_EQ(Extensions::Sized("Win", -2), "<size=-2>Win</size>");
  EXPECT_EQ(Extensions::Bold("Win"), "<b>Win</b>");
  EXPECT_EQ(Extensions::Italics("Win"), "<i>Win</i>");
  EXPECT_EQ(Extensions::Bold(Extensions::Colored("₹10", Colors::green)), "<b><color=green>₹10</color></b>");
}

TEST(ExtensionsTest, IsNullOrEmptyCountsWhiteSpaceAsEmpty) {
  struct Case {
    Text value;
    bool expected;
  };
  // Unicode white space counts as well: the no-break space U+00A0, the ideographic space U+3000,
  // the line separator U+2028 and U+0085. The zero width space U+200B is not white space, so text
  // holding it is not empty.
  const Case cases[] = {
      {std::nullopt, true},   {"", true},     {"   ", true},     {"\t\r\n\v\f", true}, {"\u00A0\u3000", true},
      {"\u2028\u0085", true}, {" a ", false}, {"\u200B", false}, {"0", false},         {"\u00A0x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::IsNullOrEmpty(c.value), c.expected) << c.value.value_or("(null)");
    if (c.value) {
      // A value that is present goes in a second time as a plain string, and both forms must
      // agree.
      EXPECT_EQ(Extensions::IsNullOrEmpty(*c.value), c.expected) << *c.value;
    }
  }
  EXPECT_TRUE(Extensions::IsNullOrEmpty("   "));
}

TEST(ExtensionsTest, ToShortnerTrimsAndCutsWholeCharacters) {
  struct Case {
    Text value;
    int length;
    Text expected;
  };
  // Blanks at both ends go first; then text with at least length characters is cut and gets the
  // dots, so "Abcdef" at 6 becomes "Abcdef..." although nothing is lost. Length counts code points
  // and not bytes: राहुल has five, and 3 keeps राह. Null and "" give null, but "   " at 6 gives
  // "", and a length of zero or less leaves only the dots. The cut text is not trimmed again,
  // hence "Zoë ...".
  const Case cases[] = {
      {"  Abcdef  ", 6, "Abcdef..."},
      {"  Abc  ", 6, "Abc"},
      {"Abcdefgh", 6, "Abcdef..."},
      {"Abcde", 6, "Abcde"},
      {std::nullopt, 6, std::nullopt},
      {"", 6, std::nullopt},
      {"   ", 6, ""},
      {"   ", 0, "..."},
      {"Abc", 0, "..."},
      {"Abc", -2, "..."},
      {"\u00A0Priya\u3000", 5, "Priya..."},
      {"Zoë Ångström", 4, "Zoë ..."},
      {"राहुल", 3, "राह..."},
      {"राहुल", 5, "राहुल..."},
      {"🎲🎲🎲", 2, "🎲🎲..."},
      {"🎲🎲", 3, "🎲🎲"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::ToShortner(c.value, c.length), c.expected)
        << c.value.value_or("(null)") << " / " << c.length;
  }
}

TEST(ExtensionsTest, ToRemoveCharAndToReplace) {
  // Each match is replaced by one space and the gap is not closed.
  EXPECT_EQ(Extensions::ToRemoveChar("1,234,567", ','), "1 234 567");
  // The character is a code point, so the three UTF-8 bytes of ₹ become a single space.
  EXPECT_EQ(Extensions::ToRemoveChar("₹500₹", U'₹'), " 500 ");
  EXPECT_EQ(Extensions::ToRemoveChar("abc", 'x'), "abc");

  struct Case {
    std::string_view value, replaceValue, replaceTo, expected;
  };
  // Matches are taken from left to right and inserted text is not searched again: "aaa" becomes
  // "ba", and "abab" grows to "abababab" and stops. An empty search text leaves the value
  // unchanged.
  const Case cases[] = {
      {"a-b-c", "-", "", "abc"},    {"aaa", "aa", "b", "ba"}, {"abc", "", "x", "abc"},
      {"Rs 10", "Rs", "₹", "₹ 10"}, {"", "a", "b", ""},       {"abab", "ab", "abab", "abababab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::ToReplace(c.value, c.replaceValue, c.replaceTo), c.expected) << c.value;
  }
}

TEST(ExtensionsTest, ToWordNamesOneToTen) {
  struct Case {
    int value;
    std::string_view expected;
  };
  const Case cases[] = {
      {0, "0"}, {1, "One"}, {4, "Four"}, {10, "Ten"}, {11, "11"}, {-3, "-3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::ToWord(c.value), c.expected) << c.value;
  }
}

// toChar allows the K, M and B forms. onThousand has an effect only together with it and lowers
// the start of the K form from 10000 to 1000.
struct FormatCase {
  std::string_view text;
  bool toChar;
  bool onThousand;
  std::string_view expected;
};

// Exact decimal input by text, so every row tests the rule itself.
TEST(ExtensionsTest, ToNumberFormatCompactForm) {
  // The unit is chosen before rounding and not raised afterwards: 999999 is divided to 999.999,
  // which rounds to 1000, so the text is 1000K and not 1M. Two decimals are kept at most, with
  // halves rounded away from zero, so 1235 becomes 1.235 and then 1.24K. B is the largest unit,
  // and negative amounts are written out in full.
  const FormatCase cases[] = {
      {"1234567", true, false, "1.23M"},
      {"15500", true, false, "15.5K"},
      {"2500000000", true, false, "2.5B"},
      {"1500", true, false, "1500"},
      {"1500", true, true, "1.5K"},
      {"999", true, true, "999"},
      {"1000", true, false, "1000"},
      {"1000", true, true, "1K"},
      {"9999", true, false, "9999"},
      {"9999", true, true, "10K"},
      {"9999.99", true, false, "9999.99"},
      {"10000", true, false, "10K"},
      {"10000", true, true, "10K"},
      {"1234.5", true, true, "1.23K"},
      {"1235", true, true, "1.24K"},
      {"999999", true, false, "1000K"},
      {"1000000", true, false, "1M"},
      {"999999999", true, false, "1000M"},
      {"1000000000", true, false, "1B"},
      {"79228162514264337593543950335", true, false, "79228162514264337593.54B"},
      {"-2500000", true, false, "-2500000"},
      {"-2500000", true, true, "-2500000"},
      {"-2500000000", true, false, "-2500000000"},
      {"0", true, false, "0"},
      {"12.345", false, false, "12.35"},
      {"12.345", true, false, "12.35"},
      {"1234567.5", false, false, "1234567.5"},
      {"2500000000", false, true, "2500000000"},
      {"0.125", true, false, "0.13"},
      {"-0.125", true, false, "-0.13"},
      {"0.124999", true, false, "0.12"},
      {"-0.004", true, false, "0"},
      {"-0", true, false, "0"},
      {"10.10", true, false, "10.1"},
      {"10.001", true, false, "10"},
      {"1,234,567", true, false, "1.23M"},
      {"  15,500.00\u00A0", true, false, "15.5K"},
      {"+42", true, false, "42"},
      {".5", true, false, "0.5"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(Extensions::ToNumberFormat(c.text, c.toChar, c.onThousand), c.expected)
        << c.text << " " << c.toChar << c.onThousand;
  }
  // Without flags the compact form is on.
  EXPECT_EQ(Extensions::ToNumberFormat(std::string("15500")), "15.5K");
}

TEST(ExtensionsTest, ToNumberFormatOfEachInputKind) {
  struct Case {
    std::string expected, actual;
  };
  // A float is first cut to 7 digits and a double to 15, so 1234567.5 is written as 1234568 from
  // the one and as 1234567.5 from the other. The smallest 64-bit integer has no positive
  // counterpart, so code that negates it in that type would overflow. ToCharDigit is expected to
  // follow the same flags.
  const Case cases[] = {
      {"15.5K", Extensions::ToNumberFormat(15500)},
      {"1.5K", Extensions::ToNumberFormat(1500, true, true)},
      {"0", Extensions::ToNumberFormat(std::int64_t{0})},
      {"1000M", Extensions::ToNumberFormat(std::int64_t{999'999'999})},
      {"2.5B", Extensions::ToNumberFormat(std::int64_t{2'500'000'000})},
      {"9223372036.85B", Extensions::ToNumberFormat(std::numeric_limits<std::int64_t>::max())},
      {"-9223372036854775808", Extensions::ToNumberFormat(std::numeric_limits<std::int64_t>::min())},
      {"0.1", Extensions::ToNumberFormat(0.1f, false)},
      {"0.13", Extensions::ToNumberFormat(0.125f)},
      {"0.01", Extensions::ToNumberFormat(0.005f)},  // 0.00499999988... kept to 7 digits is 0.005
      {"1234568", Extensions::ToNumberFormat(1234567.5f, false)},
      {"15.5K", Extensions::ToNumberFormat(15500.0f)},
      {"0", Extensions::ToNumberFormat(-0.0f)},
      {"2.68", Extensions::ToNumberFormat(2.675)},  // 2.67499999... kept to 15 digits is 2.675
      {"1.01", Extensions::ToNumberFormat(1.005)},
      {"1234567.5", Extensions::ToNumberFormat(1234567.5, false)},
      {"1.23M", Extensions::ToNumberFormat(1234567.5)},
      {"0.3", Extensions::ToNumberFormat(0.1 + 0.2)},
      {"-2500000", Extensions::ToNumberFormat(-2'500'000.0, true, true)},
      {"0", Extensions::ToNumberFormat(-0.004)},
      {"0.13", Extensions::ToNumberFormat(Decimal(125, 3))},
      {"-0.13", Extensions::ToNumberFormat(Decimal(-125, 3))},
      {"1000M", Extensions::ToNumberFormat(Decimal(999999999999, 3))},
      {"7.92", Extensions::ToNumberFormat(Decimal(Decimal::kMaxMantissa, 28))},
      {"15.5K", Extensions::ToCharDigit(15500)},
      {"1.5K", Extensions::ToCharDigit(1500, true, true)},
      {"1500", Extensions::ToCharDigit(1500, false, true)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(ExtensionsTest, ToNumberFormatReturnsBadInputAndWarns) {
  struct Case {
    std::string_view expected;
    std::string actual;
    std::string_view logged;
  };
  // Must stand before the table, because the calls that log run while the table is being filled.
  engine::testing::LogCapture log;
  // What Decimal cannot hold or read comes back as text, and the warning names it, with quotes
  // around text input and none around numbers. The value 1e29 is refused for its size, not its
  // form.
  const Case cases[] = {
      {"abc", Extensions::ToNumberFormat("abc"), "\"abc\""},
      {"", Extensions::ToNumberFormat(""), "\"\""},
      {"1e5", Extensions::ToNumberFormat("1e5"), "\"1e5\""},
      {"₹500", Extensions::ToNumberFormat("₹500"), "\"₹500\""},
      {"1.2.3", Extensions::ToNumberFormat("1.2.3", false), "\"1.2.3\""},
      {"79228162514264337593543950336", Extensions::ToNumberFormat("79228162514264337593543950336"),
       "\"79228162514264337593543950336\""},
      {"inf", Extensions::ToNumberFormat(std::numeric_limits<double>::infinity()), "inf"},
      {"nan", Extensions::ToNumberFormat(std::nanf("")), "nan"},
      {"1e+29", Extensions::ToNumberFormat(1e29), "1e+29"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.actual, c.expected);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.logged << "\n" << log.All();
  }
  // Nine rows must leave exactly nine lines, so a call that warns twice or logs anything else
  // fails here.
  EXPECT_EQ(log.Lines().size(), std::size(cases));
}

// Neither the order of declaration nor the values match the expected indexes: Third is declared
// last and has the value 20, yet its index is 1, its place among the values sorted as 0, 20, 30.
ENGINE_ENUM(Seat, int, Fourth = 30, First = 0, Third = 20)

TEST(ExtensionsTest, ToEnumAndIndexOf) {
  EXPECT_EQ(Extensions::ToEnum<Colors>(16), Colors::red);
  EXPECT_EQ(Extensions::ToEnum<Colors>(25), Colors::hintgreen);
  EXPECT_EQ(Extensions::ToEnum<Colors>(0), Colors::aqua);
  // Only declared values are accepted; a number outside them is not cast but gives no value.
  EXPECT_EQ(Extensions::ToEnum<Colors>(26), std::nullopt);
  EXPECT_EQ(Extensions::ToEnum<Colors>(-1), std::nullopt);
  // Names are matched without regard to case, and an unknown or empty name gives no value.
  EXPECT_EQ(Extensions::ToEnum<Colors>("boldyellow"), Colors::boldYellow);
  EXPECT_EQ(Extensions::ToEnum<Colors>("RED"), Colors::red);
  EXPECT_EQ(Extensions::ToEnum<Colors>(std::string("hintGreen")), Colors::hintgreen);
  EXPECT_EQ(Extensions::ToEnum<Colors>("pink"), std::nullopt);
  EXPECT_EQ(Extensions::ToEnum<Colors>(""), std::nullopt);
  EXPECT_EQ(Extensions::ToEnum<Seat>(20), Seat::Third);

  EXPECT_EQ(Extensions::IndexOf(Colors::aqua), 0);
  EXPECT_EQ(Extensions::IndexOf(Colors::hintgreen), 25);
  // A value that is not declared has no place, which is reported as -1.
  EXPECT_EQ(Extensions::IndexOf(static_cast<Colors>(40)), -1);
  EXPECT_EQ(Extensions::IndexOf(Seat::First), 0);
  EXPECT_EQ(Extensions::IndexOf(Seat::Third), 1);
  EXPECT_EQ(Extensions::IndexOf(Seat::Fourth), 2);
}

TEST(ExtensionsTest, SyncPlayerAppendsToTheFirstList) {
  std::vector<int> max = {1, 2};
  const std::vector<int> min = {3, 4};
  std::vector<int>& result = Extensions::SyncPlayer(max, min);
  // The first list grows in place and is itself returned, so no copy is made for the caller.
  EXPECT_EQ(&result, &max);
  EXPECT_EQ(max, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(min, (std::vector<int>{3, 4}));

  std::vector<std::string> names = {"Asha", "Ravi"};
  // With the same list on both sides the source grows while it is being read. The original two
  // names must be added once, without using iterators that the growth has invalidated.
  Extensions::SyncPlayer(names, names);
  EXPECT_EQ(names, (std::vector<std::string>{"Asha", "Ravi", "Asha", "Ravi"}));

  std::vector<int> empty;
  EXPECT_EQ(Extensions::SyncPlayer(empty, min), min);
  // The list already holds 3 and 4 from the call above, so adding nothing leaves it equal to min.
  EXPECT_EQ(Extensions::SyncPlayer(empty, {}), min);
}

}  // namespace
