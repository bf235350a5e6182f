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

// ICU's formatters are costly to make (a list of cards formats hundreds of amounts), so each culture keeps
// the ones it made.
struct State {
  // Empty goes with the root locale, the state before a culture is set.
  std::string name;
  // Always an explicit locale: ICU's default one follows the desktop's environment.
  icu::Locale locale = icu::Locale::getRoot();
  // These three stay null until first needed, and after a failed attempt, so the next call tries
  // again. They are built for `locale` and have to be dropped whenever it changes.
  std::unique_ptr<icu::DecimalFormatSymbols> symbols;
  std::unique_ptr<icu::NumberFormat> number;
  std::unique_ptr<icu::NumberFormat> currency;
};

// One state for the whole process. SetCurrent replaces its contents, so pointers from Symbols and
// NumberFormatOf last only until the culture changes.
State& Current() {
  static State state;
  return state;
}

const icu::DecimalFormatSymbols* Symbols() {
  State& state = Current();
  if (!state.symbols) {
    // ICU calls do nothing when handed a status that already holds a failure, so each one starts
    // from U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(state.locale, status);
    if (U_FAILURE(status)) {
      LogError(std::string("Culture: no number symbols: ") + u_errorName(status));
      return nullptr;
    }
    // Stored only after the check, so a failed object is never kept.
    state.symbols = std::move(symbols);
  }
  return state.symbols.get();
}

// The culture's number or currency format, made on first use; nullptr (logged) when ICU has none.
icu::NumberFormat* NumberFormatOf(bool currency) {
  State& state = Current();
  std::unique_ptr<icu::NumberFormat>& format = currency ? state.currency : state.number;
  if (!format) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> made(
        currency ? icu::NumberFormat::createCurrencyInstance(state.locale, status)
                 : icu::NumberFormat::createInstance(state.locale, status));
    if (U_FAILURE(status) || !made) {
      LogError(std::string("Culture: no number format: ") + u_errorName(status));
      return nullptr;
    }
    format = std::move(made);
  }
  return format.get();
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string Format(icu::NumberFormat* format, double value, int fractionDigits) {
  // NumberFormatOf has already logged why there is no format; the caller gets empty text.
  if (format == nullptr) {
    return {};
  }
  fractionDigits = std::clamp(fractionDigits, 0, 15);
  // Equal minimum and maximum pad as well as round: with 2 digits, 3 becomes 3.00 where the
  // decimal separator is a point. Both are set on every call because the shared format still has
  // the previous call's digits.
  format->setMinimumFractionDigits(fractionDigits);
  format->setMaximumFractionDigits(fractionDigits);
  // Halves go away from zero: 2.5 without fraction digits gives 3, where ICU's default, half to
  // even, gives 2.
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
  // Setting the same name again keeps the formatters already made.
  if (name == Current().name) {
    return;
  }
  if (name.empty()) {
    Current() = State{};
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale =
      icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
  // The language is checked too, since a tag such as "und" parses without an error yet names none.
  // On failure the previous culture stays in force.
  if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty()) {
    LogError("Culture: not a culture name: " + std::string(name));
    return;
  }
  // Keeps the name as the caller spelt it, which is what the comparison at the top relies on. The
  // null pointers make the formatters come anew from the new locale.
  Current() = State{std::string(name), locale, nullptr, nullptr, nullptr};
}

std::string Culture::CurrencySymbol() {
  const icu::DecimalFormatSymbols* symbols = Symbols();
  return symbols != nullptr ? ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol))
                            : std::string();
}

std::string Culture::FormatNumber(double value, int fractionDigits) {
  return Format(NumberFormatOf(false), value, fractionDigits);
}

std::string Culture::FormatShortest(float value) {
  // ICU rounds to a digit count; the standard library knows the shortest digits that read back.
  std::array<char, 64> digits{};
  // The value has to stay a float: 0.1f gives 0.1, but widened to double it would give
  // 0.10000000149011612. Fixed notation rules out exponents, and its longest float fits the 64
  // characters.
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  if (error != std::errc{}) {
    LogError("Culture: no text for a float");
    return {};
  }
  const icu::DecimalFormatSymbols* symbols = Symbols();
  if (symbols == nullptr) {
    return {};
  }
  std::string text;
  for (const char* c = digits.data(); c != end; ++c) {
    if (*c == '.') {
      // Symbols are appended as strings because they can take several bytes in UTF-8, such as the
      // minus sign U+2212 with three. Digits are copied as they are, without grouping.
      text += ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    } else if (*c == '-') {
      text += ToUtf8(symbols->getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    } else {
      text += *c;
    }
  }
  return text;
}

std::string Culture::FormatCurrency(double value, int fractionDigits) {
  // `fractionDigits` takes the place of the currency's usual number of decimals.
  return Format(NumberFormatOf(true), value, fractionDigits);
}

std::string Culture::FormatDateTime(const std::tm& fields, std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  // Made for each call, as it is bound to the pattern.
  icu::SimpleDateFormat format(
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
      Current().locale, status);
  if (U_FAILURE(status)) {
    LogError("Culture: not a date pattern: " + std::string(pattern));
    return {};
  }
  // The fields are written as they stand: read and write them in UTC, where no zone shifts them.
  format.setTimeZone(*icu::TimeZone::getGMT());
  // timegm normalises the structure it is given, so it works on a copy. It ignores the weekday
  // field, and a weekday in the pattern follows from the date; 32 January comes out as 1 February.
  std::tm copy = fields;
  const std::time_t seconds = timegm(&copy);
  icu::UnicodeString text;
  // UDate counts milliseconds, time_t seconds.
  format.format(static_cast<UDate>(seconds) * 1000.0, text);
  return ToUtf8(text);
}

}  // namespace engine
