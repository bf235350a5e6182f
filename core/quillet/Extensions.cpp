// SPDX-License-Identifier: MIT
#include "core/quillet/Extensions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Utf8.h"
#include "engine/ui/Image.h"

namespace Quillet {
namespace {

// White space as the platform trims it: ASCII \t to \r and blank, U+0085, U+00A0 and the Unicode space,
// line and paragraph separators. Every multibyte entry starts with a lead byte, so a match at either end
// of valid UTF-8 is a whole character.
constexpr std::string_view kWhiteSpace[] = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// The size returned is in bytes, 2 for U+00A0 and 3 for U+3000, so the caller can cut it off
// directly. As no entry is empty, 0 can only mean that there is no match.
std::size_t WhiteSpaceAtFront(std::string_view text) {
  for (std::string_view space : kWhiteSpace) {
    if (text.starts_with(space)) {
      return space.size();
    }
  }
  return 0;
}

std::size_t WhiteSpaceAtBack(std::string_view text) {
  for (std::string_view space : kWhiteSpace) {
    if (text.ends_with(space)) {
      return space.size();
    }
  }
  return 0;
}

// Each pass cuts one whole character, and the loops end when the size comes back as 0. Text of
// blanks alone is emptied by the first loop. The result is a view into the caller's bytes and must
// not outlive them.
std::string_view Trim(std::string_view text) {
  while (const std::size_t size = WhiteSpaceAtFront(text)) {
    text.remove_prefix(size);
  }
  while (const std::size_t size = WhiteSpaceAtBack(text)) {
    text.remove_suffix(size);
  }
  return text;
}

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) {
    text += part;
  }
  return text;
}

// Colours past yellow have no rich-text name of their own.
constexpr Colors kFirstCoded = Colors::boldYellow;
// Entry i belongs to the member with the value kFirstCoded + i, so the order must follow the
// enumeration.
constexpr std::array<std::string_view, 5> kColorCodes = {"#DEAD2D", "#0D7A1F00", "#76131300", "#00438500",
                                                         "#1E7B00"};

// The code table comes first, then the member's own name, and the bare number is left for values
// outside the enumeration.
std::string ColorText(Colors color) {
  const int value = static_cast<int>(color);
  const int coded = value - static_cast<int>(kFirstCoded);
  // Members before kFirstCoded give a negative index, so both bounds are tested before the table
  // is read.
  if (coded >= 0 && coded < static_cast<int>(kColorCodes.size())) {
    return std::string(kColorCodes[coded]);
  }
  if (const auto name = engine::json::EnumName(color)) {
    return std::string(*name);
  }
  return std::to_string(value);
}

// number / 10^unitDigits in the pattern "0.##". The callers' thresholds (number ≥ 10^unitDigits) and a
// mantissa below 10^29 leave room for unitDigits more decimals.
std::string Shown(const Decimal& number, int unitDigits) {
  // Raising the scale divides by the unit without touching the mantissa: 1234567 with 6 unit
  // digits becomes 1.234567, then 1.23. For "B" the number is at least 10^9, so its scale is at
  // most 19 and 19 + 9 still fits in 28.
  return Decimal(number.Mantissa(), number.Scale() + unitDigits).Round(2).ToString();
}

// Stays a template so that the fallback text is the shortest one for the caller's own type, not
// for a float widened to double.
template <typename Binary>
std::string FormatBinary(Binary value, std::optional<Decimal> number, bool IsConvertToChar,
                         bool IsCharEnableOnThousand) {
  if (number) {
    return Extensions::ToCharDigit(*number, IsConvertToChar, IsCharEnableOnThousand);
  }
  char buffer[64];
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out. No
  // terminating zero is written, hence the text is built from the two ends.
  const auto end = std::to_chars(std::begin(buffer), std::end(buffer), value).ptr;
  std::string text(buffer, end);
  engine::LogWarning(Concat({"ToNumberFormat: ", text, " does not fit a decimal"}));
  return text;
}

}  // namespace

std::string Extensions::Colored(std::string_view message, Colors color) {
  return Colored(message, ColorText(color));
}

void Extensions::ToColor(engine::ui::Image& image, Colors color) {
  if (const auto parsed = engine::Color::FromHtml(ColorText(color))) {
    image.color = *parsed;
  }
}

std::string Extensions::Colored(std::string_view message, std::string_view colorCode) {
  return Concat({"<color=", colorCode, ">", message, "</color>"});
}

std::string Extensions::Sized(std::string_view message, int size) {
  return Concat({"<size=", std::to_string(size), ">", message, "</size>"});
}

std::string Extensions::Bold(std::string_view message) {
  return Concat({"<b>", message, "</b>"});
}

std::string Extensions::Italics(std::string_view message) {
  return Concat({"<i>", message, "</i>"});
}

bool Extensions::IsNullOrEmpty(std::string_view value) {
  return Trim(value).empty();
}

Text Extensions::ToShortner(const Text& value, int length) {
  // This tests the untrimmed value, so text of blanks alone passes it and, with a length of 3,
  // comes back as empty text rather than null.
  if (!value || value->empty()) {
    return std::nullopt;
  }
  const std::string_view trimmed = Trim(*value);
  const int kept = std::max(length, 0);
  // Count whole characters, so no UTF-8 sequence is split.
  std::size_t end = 0;
  int characters = 0;
  while (end < trimmed.size() && characters < kept) {
    end += engine::Utf8CharLength(trimmed, end);
    ++characters;
  }
  // Reaching the limit is enough, even when nothing was cut: with length 3, "abcde" and "abc" both
  // give "abc...", while "ab" stays "ab". A length of 0 gives just "...".
  if (characters == kept) {
    return Concat({trimmed.substr(0, end), "..."});
  }
  return std::string(trimmed);
}

std::string Extensions::ToRemoveChar(std::string_view value, char32_t removeChar) {
  return ToReplace(value, engine::Utf8Encode(removeChar), " ");
}

std::string Extensions::ToReplace(std::string_view value, std::string_view replaceValue,
                                  std::string_view replaceTo) {
  // An empty pattern is found at position 0 again and again without shortening the value, so the
  // loop below would never end.
  if (replaceValue.empty()) {
    return std::string(value);
  }
  std::string text;
  // The value shrinks past each match, so matches never overlap and inserted text is not searched
  // again: replacing "aa" with "b" in "aaa" gives "ba".
  for (std::size_t found = value.find(replaceValue); found != std::string_view::npos;
       found = value.find(replaceValue)) {
    text += value.substr(0, found);
    text += replaceTo;
    value.remove_prefix(found + replaceValue.size());
  }
  text += value;
  return text;
}

std::string Extensions::ToWord(int value) {
  static constexpr std::array<std::string_view, 10> kWords = {"One", "Two",   "Three", "Four", "Five",
                                                              "Six", "Seven", "Eight", "Nine", "Ten"};
  if (value >= 1 && value <= static_cast<int>(kWords.size())) {
    return std::string(kWords[value - 1]);
  }
  return std::to_string(value);
}

std::string Extensions::ToNumberFormat(std::string_view value, bool IsConvertToChar,
                                       bool IsCharEnableOnThousand) {
  // Trimmed first because Parse accepts no blanks: " 12,500 " is read as 12500 and shown as
  // "12.5K".
  if (const auto number = Decimal::Parse(Trim(value))) {
    return ToCharDigit(*number, IsConvertToChar, IsCharEnableOnThousand);
  }
  // Callers format their amounts themselves; a bad one is shown as it is rather than stopping the game.
  engine::LogWarning(Concat({"ToNumberFormat: \"", value, "\" is not a number"}));
  return std::string(value);
}

std::string Extensions::ToNumberFormat(int value, bool IsConvertToChar, bool IsCharEnableOnThousand) {
  return ToCharDigit(value, IsConvertToChar, IsCharEnableOnThousand);
}

std::string Extensions::ToNumberFormat(std::int64_t value, bool IsConvertToChar,
                                       bool IsCharEnableOnThousand) {
  return ToCharDigit(value, IsConvertToChar, IsCharEnableOnThousand);
}

std::string Extensions::ToNumberFormat(float value, bool IsConvertToChar, bool IsCharEnableOnThousand) {
  // The float is converted directly, not through double: 0.005f is stored as about 0.00499999989,
  // but 7 digits make it 0.005 again, which shows as "0.01" instead of "0".
  return FormatBinary(value, Decimal::FromFloat(value), IsConvertToChar, IsCharEnableOnThousand);
}

std::string Extensions::ToNumberFormat(double value, bool IsConvertToChar, bool IsCharEnableOnThousand) {
  return FormatBinary(value, Decimal::FromDouble(value), IsConvertToChar, IsCharEnableOnThousand);
}

std::string Extensions::ToNumberFormat(const Decimal& value, bool IsConvertToChar,
                                       bool IsCharEnableOnThousand) {
  return ToCharDigit(value, IsConvertToChar, IsCharEnableOnThousand);
}

std::string Extensions::ToCharDigit(const Decimal& number, bool IsConvertToChar,
                                    bool IsCharEnableOnThousand) {
  if (!IsConvertToChar) {
    return Shown(number, 0);
  }
  // The first row that holds decides; each bound is inclusive and signed, so negatives stay plain.
  if (number >= 1'000'000'000) {
    return Shown(number, 9) + "B";
  }
  // The unit is chosen before rounding. 999999 fails this test, is divided by 1,000 below, and
  // 999.999 then rounds up to "1000K".
  if (number >= 1'000'000) {
    return Shown(number, 6) + "M";
  }
  // 1500 shows as "1.5K" with the flag and "1500" without it; from 10,000 on the flag makes no
  // difference.
  if (number >= 10'000 || (IsCharEnableOnThousand && number >= 1'000)) {
    return Shown(number, 3) + "K";
  }
  return Shown(number, 0);
}

}  // namespace Quillet
