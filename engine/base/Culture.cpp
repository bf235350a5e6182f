// SPDX-License-Identifier: MIT
#include "engine/base/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct State {
  std::string name;
  // Always an explicit locale: ICU's default one follows the desktop's environment.
  icu::Locale locale = icu::Locale::getRoot();
};

State& Current() {
  static State state;
  return state;
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string Format(std::unique_ptr<icu::NumberFormat> format, double value, int fractionDigits,
                   UErrorCode status) {
  if (U_FAILURE(status) || !format) {
    LogError(std::string("Culture: no number format: ") + u_errorName(status));
    return {};
  }
  fractionDigits = std::clamp(fractionDigits, 0, 15);
  format->setMinimumFractionDigits(fractionDigits);
  format->setMaximumFractionDigits(fractionDigits);
  format->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
  icu::UnicodeString text;
  format->format(value, text);
  return ToUtf8(text);
}

}  // namespace

const std::string& Culture::CurrentName() {
  return Current().name;
}

void Culture::SetCurrent(std::string_view name) {
  if (name.empty()) {
    Current() = State{};
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale =
      icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
  if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty()) {
    LogError("Culture: not a culture name: " + std::string(name));
    return;
  }
  Current() = State{std::string(name), locale};
}

std::string Culture::CurrencySymbol() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(Current().locale, status);
  if (U_FAILURE(status)) {
    LogError(std::string("Culture: no number symbols: ") + u_errorName(status));
    return {};
  }
  return ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
}

std::string Culture::FormatNumber(double value, int fractionDigits) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(Current().locale, status));
  return Format(std::move(format), value, fractionDigits, status);
}

std::string Culture::FormatShortest(float value) {
  // ICU rounds to a digit count; the standard library knows the shortest digits that read back.
  std::array<char, 64> digits{};
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  if (error != std::errc{}) {
    LogError("Culture: no text for a float");
    return {};
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(Current().locale, status);
  if (U_FAILURE(status)) {
    LogError(std::string("Culture: no number symbols: ") + u_errorName(status));
    return {};
  }
  std::string text;
  for (const char* c = digits.data(); c != end; ++c) {
    if (*c == '.') {
      text += ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    } else if (*c == '-') {
      text += ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    } else {
      text += *c;
    }
  }
  return text;
}

std::string Culture::FormatCurrency(double value, int fractionDigits) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(Current().locale, status));
  return Format(std::move(format), value, fractionDigits, status);
}

std::string Culture::FormatDateTime(const std::tm& fields, std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
      Current().locale, status);
  if (U_FAILURE(status)) {
    LogError("Culture: not a date pattern: " + std::string(pattern));
    return {};
  }
  // The fields are written as they stand: read and write them in UTC, where no zone shifts them.
  format.setTimeZone(*icu::TimeZone::getGMT());
  std::tm copy = fields;
  const std::time_t seconds = timegm(&copy);
  icu::UnicodeString text;
  format.format(static_cast<UDate>(seconds) * 1000.0, text);
  return ToUtf8(text);
}

}  // namespace engine
