// SPDX-License-Identifier: MIT
#include "core/quillet/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/base/Verify.h"

namespace Quillet {
namespace {

// 10^0 to 10^38, all that a signed 128-bit integer holds.
Int128 Pow10(int exponent) {
  ENGINE_VERIFY(exponent >= 0 && exponent <= 38);
  Int128 power = 1;
  for (int i = 0; i < exponent; ++i) {
    power *= 10;
  }
  return power;
}

// digits × 10^exponent. Decimals past the scale or the mantissa's room are dropped; only the first
// dropped digit decides a rounding half away from zero.
std::optional<Decimal> Assemble(bool negative, std::string_view digits, int exponent) {
  // Counts the digits before the point and goes negative for small values: "12345" with exponent
  // -2 gives 3, while "5" with exponent -3 gives -2, so the scale starts at 2 and ends at 3, which
  // is 0.005.
  const int wholeDigits = static_cast<int>(digits.size()) + exponent;
  int scale = std::max(0, -wholeDigits);  // zeros between the point and the first digit
  // With this many leading zeros the value is below a tenth of the last place and cannot round up.
  if (scale > Decimal::kMaxScale) {
    return Decimal{};
  }
  Int128 mantissa = 0;
  for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
    const int digit = digits[i] - '0';
    // Asks whether mantissa * 10 + digit stays within the limit without computing it, so the test
    // itself cannot overflow.
    const bool fits = mantissa <= (Decimal::kMaxMantissa - digit) / 10;
    const bool isDecimal = i >= wholeDigits;
    if (isDecimal && (!fits || scale == Decimal::kMaxScale)) {
      if (digit >= 5) {
        if (mantissa == Decimal::kMaxMantissa) {
          return std::nullopt;
        }
        ++mantissa;
      }
      break;
    }
    // A whole digit cannot be dropped without changing the size of the number, so running out of
    // room here is a failure and not a rounding.
    if (!fits) {
      return std::nullopt;
    }
    mantissa = mantissa * 10 + digit;
    scale += isDecimal ? 1 : 0;
  }
  // Fills up whole places that the digits do not reach: "15" with exponent 2 has four whole places
  // and becomes 1500.
  for (int i = static_cast<int>(digits.size()); i < wholeDigits; ++i) {
    if (mantissa > Decimal::kMaxMantissa / 10) {
      return std::nullopt;
    }
    mantissa *= 10;
  }
  return Decimal(negative ? -mantissa : mantissa, scale);
}

// Goes through decimal text to keep only the wanted significant digits. For 0.1f and 7 digits the
// text is "1.000000e-01", the digits are 1000000 and the exponent is -1 - 6 = -7, which gives 0.1.
template <typename Binary>
std::optional<Decimal> FromBinary(Binary value, int significantDigits) {
  // Infinity and NaN have no decimal form.
  if (!std::isfinite(value)) {
    return std::nullopt;
  }
  // to_chars rounds the exact binary value and never looks at the locale: "-d.dddddde-xx".
  char buffer[64];
  const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                          std::chars_format::scientific, significantDigits - 1);
  ENGINE_VERIFY(error == std::errc{});
  const std::string_view written(buffer, end);
  const std::size_t e = written.find('e');
  std::string digits;
  for (char c : written.substr(0, e)) {
    if (c >= '0' && c <= '9') {
      digits += c;
    }
  }
  std::string_view power = written.substr(e + 1);
  // from_chars does not accept a leading plus sign, which to_chars writes for exponents from zero
  // up.
  if (power.starts_with('+')) {
    power.remove_prefix(1);
  }
  int exponent = 0;
  std::from_chars(power.data(), power.data() + power.size(), exponent);
  return Assemble(written.starts_with('-'), digits, exponent - (significantDigits - 1));
}

// m / 10^scale with decimals rounded off, half away from zero, until both the scale and the mantissa fit.
// All dropped digits round at once: rounding one digit at a time would turn 0.49 into 1.
Decimal Fit(Int128 mantissa, int scale) {
  const auto fits = [](Int128 m, int s) {
    return s <= Decimal::kMaxScale && m <= Decimal::kMaxMantissa && m >= -Decimal::kMaxMantissa;
  };
  // A second pass happens only when rounding up lifts the mantissa just past its limit. At scale 0
  // no decimals are left to give, and a mantissa that is still too large meets the constructor's
  // check.
  while (!fits(mantissa, scale) && scale > 0) {
    int dropped = std::max(1, scale - Decimal::kMaxScale);
    while (dropped < scale && !fits(mantissa / Pow10(dropped), scale - dropped)) {
      ++dropped;
    }
    const Int128 unit = Pow10(dropped);
    const Int128 rest = mantissa % unit;
    mantissa /= unit;
    // Comparing twice the rest with the unit finds the half without fractions: dropping two digits
    // from 149 leaves 49 and gives 1, from 150 it leaves 50 and gives 2. The rest has the
    // mantissa's sign, so -150 gives -2.
    if ((rest < 0 ? -rest : rest) * 2 >= unit) {
      mantissa += rest < 0 ? -1 : 1;
    }
    scale -= dropped;
  }
  return Decimal(mantissa, scale);
}

// Both mantissas at one scale, the larger one's when the other's mantissa has room for it; otherwise the
// finer operand gives up decimals first.
std::pair<Int128, Int128> Aligned(Decimal a, Decimal b, int& scale) {
  // For 1.5 and 2.25 the scale is 2 and the mantissas become 150 and 225. A pass that fails takes
  // one decimal from the finer operand, which narrows the gap between the scales and so the
  // multiplier. The operands are copies, so the caller's values stay as they are.
  for (;;) {
    scale = std::max(a.Scale(), b.Scale());
    // The built-in reports overflow instead of running into undefined behaviour, and the bound of
    // 2^120 on both sides leaves room to add the two.
    Int128 ma = 0;
    Int128 mb = 0;
    if (!__builtin_mul_overflow(a.Mantissa(), Pow10(scale - a.Scale()), &ma) &&
        !__builtin_mul_overflow(b.Mantissa(), Pow10(scale - b.Scale()), &mb) && ma <= Int128{1} << 120 &&
        ma >= -(Int128{1} << 120) && mb <= Int128{1} << 120 && mb >= -(Int128{1} << 120)) {
      return {ma, mb};
    }
    (a.Scale() >= b.Scale() ? a : b) = (a.Scale() >= b.Scale() ? a : b).Round(scale - 1);
  }
}

}  // namespace

// The value is mantissa / 10^scale. The mantissa's range is symmetric, so the negative of a valid
// mantissa is valid too.
Decimal::Decimal(Int128 mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
  ENGINE_VERIFY(mantissa >= -kMaxMantissa && mantissa <= kMaxMantissa);
  ENGINE_VERIFY(scale >= 0 && scale <= kMaxScale);
}

// Takes an optional sign, digits, at most one point, and commas between the first digit and the
// point: "-1,234.5" gives the digits 12345 with one decimal. Commas are skipped wherever they
// stand in the whole part, so "1,2" reads as 12. Blanks, exponents and text without a digit give
// nothing.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
  bool negative = false;
  if (text.starts_with('-') || text.starts_with('+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string digits;
  int decimals = 0;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c != ',' || point || digits.empty()) {
      return std::nullopt;
    }
  }
  if (digits.empty()) {
    return std::nullopt;
  }
  return Assemble(negative, digits, -decimals);
}

// Stricter than Parse, which does the conversion: a sign or a comma is refused, and so is a point
// on its own, while "5." and ".5" pass.
std::optional<Decimal> Decimal::ParseTyped(std::string_view text) {
  bool point = false;
  bool digit = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  return digit ? Parse(text) : std::nullopt;
}

// Seven significant digits cut off the binary tail, so 0.1f becomes 0.1 and not 0.100000001490116.
std::optional<Decimal> Decimal::FromFloat(float value) {
  return FromBinary(value, 7);
}

// A double holds 15 significant decimal digits reliably; the sum 0.1 + 0.2 comes out as 0.3.
std::optional<Decimal> Decimal::FromDouble(double value) {
  return FromBinary(value, 15);
}

Decimal Decimal::Round(int decimals) const {
  ENGINE_VERIFY(decimals >= 0 && decimals <= kMaxScale);
  // A value with fewer decimals is returned as it is, not padded, so the result's scale can be
  // below `decimals`.
  if (scale_ <= decimals) {
    return *this;
  }
  const Int128 unit = Pow10(scale_ - decimals);
  Int128 rounded = mantissa_ / unit;
  const Int128 rest = mantissa_ % unit;
  // Half goes away from zero: 2.345 to two decimals leaves the rest 5 of 10 and gives 2.35, and
  // -2.345 gives -2.35.
  if ((rest < 0 ? -rest : rest) * 2 >= unit) {
    rounded += mantissa_ < 0 ? -1 : 1;
  }
  return Decimal(rounded, decimals);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  int scale = 0;
  const auto [ma, mb] = Aligned(a, b, scale);
  // The aligned sum can be larger than a Decimal's mantissa may be, so Fit trades decimals for
  // room.
  return Fit(ma + mb, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  Decimal x = a;
  Decimal y = b;
  Int128 product = 0;
  // Scales add up: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, or 0.375. While the product overflows
  // 128 bits, the factor with more decimals gives one up; the check covers the case where neither
  // has any left.
  while (__builtin_mul_overflow(x.Mantissa(), y.Mantissa(), &product)) {
    ENGINE_VERIFY(x.Scale() > 0 || y.Scale() > 0);
    (x.Scale() >= y.Scale() ? x : y) =
        (x.Scale() >= y.Scale() ? x : y).Round(std::max(x.Scale(), y.Scale()) - 1);
  }
  return Fit(product, x.Scale() + y.Scale());
}

Decimal Decimal::DivideBy100() const {
  // Raising the scale by two divides exactly: 1234 at scale 0 becomes 12.34. Digits are rounded
  // off only if the new scale is past the limit.
  return Fit(mantissa_, scale_ + 2);
}

std::string Decimal::ToTwoDecimals() const {
  const Decimal rounded = Round(2);
  Int128 cents = rounded.mantissa_ * Pow10(2 - rounded.scale_);
  // The sign is read after rounding, so -0.001 is written as "0.00" without a minus.
  const bool negative = cents < 0;
  cents = negative ? -cents : cents;
  std::string text;
  // Digits are collected from the last to the first and reversed on return. At least three are
  // written, so 5 cents becomes "0.05".
  for (int written = 0; cents != 0 || written < 3; ++written) {
    if (written == 2) {
      text += '.';
    }
    text += static_cast<char>('0' + static_cast<int>(cents % 10));
    cents /= 10;
  }
  if (negative) {
    text += '-';
  }
  return {text.rbegin(), text.rend()};
}

std::string Decimal::ToString() const {
  Int128 magnitude = mantissa_ < 0 ? -mantissa_ : mantissa_;
  int scale = scale_;
  // Trailing zeros go first, so 1.500 is written as "1.5" and 2.00 as "2".
  while (scale > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --scale;
  }
  std::string text;
  // Running on while written <= scale supplies the zeros in front: 5 at scale 2 becomes "0.05",
  // and zero becomes "0".
  for (int written = 0; magnitude != 0 || written <= scale; ++written) {
    if (written == scale && scale > 0) {
      text += '.';
    }
    text += static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  }
  if (mantissa_ < 0) {
    text += '-';
  }
  return {text.rbegin(), text.rend()};
}

// Compares values and not their representation, so 1.5 and 1.50 are equal.
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // Whole parts first, then the decimals brought to the full scale; neither step can overflow.
  const auto whole = [](const Decimal& d) { return d.mantissa_ / Pow10(d.scale_); };
  // The remainder keeps the mantissa's sign, which orders negatives correctly: -1.5 and -1.2 share
  // the whole part -1, and the decimals then put -1.5 first.
  const auto decimals = [](const Decimal& d) {
    return d.mantissa_ % Pow10(d.scale_) * Pow10(Decimal::kMaxScale - d.scale_);
  };
  if (const auto order = whole(a) <=> whole(b); order != 0) {
    return order;
  }
  return decimals(a) <=> decimals(b);
}

}  // namespace Quillet
