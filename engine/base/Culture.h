// SPDX-License-Identifier: MIT
// The culture that number, currency and date texts follow, one for the process (main thread only). The
// process starts in the invariant culture; the desktop's locale (LANG, LC_ALL, ...) plays no part, so a
// text reads the same on every machine. SetCurrent switches every later text at once.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace engine {

class Culture {
 public:
  // The culture's name as it was set ("en-IN"); empty for the invariant culture.
  static const std::string& CurrentName();
  // A BCP 47 name ("en-IN"), or empty for the invariant culture. A name that is not well formed is
  // logged and changes nothing.
  static void SetCurrent(std::string_view name);

  // The currency sign of the culture's country ("₹" for "en-IN"; "¤" when the culture has no country).
  static std::string CurrencySymbol();
  // The value with the culture's grouping and decimal sign and exactly `fractionDigits` decimals, halves
  // rounded away from zero: 123456.5 with 2 gives "1,23,456.50" in "en-IN".
  static std::string FormatNumber(double value, int fractionDigits);
  // The shortest fixed-point text that reads back as the same float (28.6139f gives "28.6139", 1e-05f
  // "0.00001"), with the culture's decimal and minus signs and no grouping: a float's default text.
  static std::string FormatShortest(float value);
  // The same as a money amount in the culture's currency ("₹1,23,456.50" in "en-IN").
  static std::string FormatCurrency(double value, int fractionDigits);
  // Calendar fields (year, month, day, hour, minute, second of `fields`, taken as they stand) written with
  // an ICU date pattern ("dd MMM yyyy, hh:mm a") in the culture's month and day names.
  static std::string FormatDateTime(const std::tm& fields, std::string_view pattern);
};

}  // namespace engine
