// SPDX-License-Identifier: MIT
// An exact decimal number: mantissa / 10^scale, with |mantissa| < 2^96 and a scale of 0 to 28, the range
// of the platform's money type. Amounts are formatted from it so that no binary rounding reaches the
// screen.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillet {

__extension__ typedef __int128 Int128;

class Decimal {
 public:
  static constexpr int kMaxScale = 28;
  static constexpr Int128 kMaxMantissa = (Int128{1} << 96) - 1;

  constexpr Decimal() = default;
  // Implicit, like the platform's conversion of an integer.
  constexpr Decimal(std::int64_t value) : mantissa_(value) {}
  // A mantissa or scale out of range fails loudly.
  Decimal(Int128 mantissa, int scale);

  // Text as amounts are written: an optional sign, digits with optional "," group separators, an
  // optional "." and decimals; no blanks, no exponent. Decimals beyond the range are rounded half away
  // from zero; nothing when the text is not such a number or is too large.
  static std::optional<Decimal> Parse(std::string_view text);
  // An amount as a player types it: digits with at most one "." and at least one digit; nothing for any
  // other text (a sign, a group separator, a blank).
  static std::optional<Decimal> ParseTyped(std::string_view text);
  // The binary value rounded to 7 (float) or 15 (double) significant digits; nothing when it is not
  // finite or too large.
  static std::optional<Decimal> FromFloat(float value);
  static std::optional<Decimal> FromDouble(double value);

  constexpr Int128 Mantissa() const { return mantissa_; }
  constexpr int Scale() const { return scale_; }

  // Rounded half away from zero to at most `decimals` (0 to 28) decimals.
  Decimal Round(int decimals) const;
  // Exact while the result fits; otherwise the last decimals (of the finer operand first, where the
  // operands alone overflow) are rounded half away from zero until it does. A whole part beyond the
  // range fails loudly: amounts are checked against their limits first.
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  Decimal operator-() const { return Decimal(-mantissa_, scale_); }
  // A hundredth of the value: a percentage's factor.
  Decimal DivideBy100() const;

  // Plain text with "." as the point, trailing zeros and a trailing point dropped: 1.50 gives "1.5".
  std::string ToString() const;
  // Rounded to two decimals and written with both, as money is: 7.5 gives "7.50", -0.004 "0.00".
  std::string ToTwoDecimals() const;

  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

 private:
  Int128 mantissa_ = 0;
  int scale_ = 0;
};

}  // namespace Quillet
