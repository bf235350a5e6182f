// SPDX-License-Identifier: MIT
#include "engine/json/DateTime.h"

#include <algorithm>
#include <charconv>

namespace engine::json {
namespace {

using namespace std::chrono;

// A cursor over the text; every read consumes only on success.
class Reader {
 public:
  // The view is not copied, so the text behind it must outlive the reader.
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return text_.empty(); }

  bool Take(char c) {
    if (text_.empty() || text_.front() != c) {
      return false;
    }
    text_.remove_prefix(1);
    return true;
  }

  bool TakeDigit(int& digit) {
    if (text_.empty() || text_.front() < '0' || text_.front() > '9') {
      return false;
    }
    digit = text_.front() - '0';
    text_.remove_prefix(1);
    return true;
  }

  // Exactly `count` digits.
  bool TakeNumber(int count, int& value) {
    // On failure the digits taken so far stay consumed and `value` holds a partial number, so the
    // caller has to give up the whole text, as the functions below do.
    value = 0;
    for (int i = 0; i < count; ++i) {
      int digit = 0;
      if (!TakeDigit(digit)) {
        return false;
      }
      value = value * 10 + digit;
    }
    return true;
  }

 private:
  std::string_view text_;
};

std::optional<year_month_day> TakeDate(Reader& reader) {
  int y = 0;
  int m = 0;
  int d = 0;
  if (!reader.TakeNumber(4, y) || !reader.Take('-') || !reader.TakeNumber(2, m) || !reader.Take('-') ||
      !reader.TakeNumber(2, d)) {
    return std::nullopt;
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // chrono counts year 0 as a valid year, so it is refused separately; ok() refuses days the month
  // lacks, such as 2025-02-29.
  if (y < 1 || !date.ok()) {
    return std::nullopt;
  }
  return date;
}

std::optional<microseconds> TakeTimeOfDay(Reader& reader) {
  int h = 0;
  int m = 0;
  int s = 0;
  // The ranges are tested only once all three numbers are read. A leap second, written as 60, is
  // refused.
  if (!reader.TakeNumber(2, h) || !reader.Take(':') || !reader.TakeNumber(2, m) || !reader.Take(':') ||
      !reader.TakeNumber(2, s) || h > 23 || m > 59 || s > 59) {
    return std::nullopt;
  }
  microseconds time = hours{h} + minutes{m} + seconds{s};
  if (reader.Take('.')) {
    // Up to seven digits (tenths of a microsecond, the server's tick); kept to the microsecond, truncated.
    int digits = 0;
    std::int64_t ticks = 0;
    // The count is tested before the read, so an eighth digit stays in the reader, and Parse then
    // refuses the text.
    for (int digit = 0; digits < 7 && reader.TakeDigit(digit); ++digits) {
      ticks = ticks * 10 + digit;
    }
    if (digits == 0) {
      return std::nullopt;
    }
    // Pads to seven places so that each digit has its weight: ".5" becomes 5000000 ticks and then
    // 500000 microseconds, while ".1234567" ends as 123456.
    for (; digits < 7; ++digits) {
      ticks *= 10;
    }
    time += microseconds{ticks / 10};
  }
  return time;
}

// "+hh:mm" or "-hh:mm", as the time to add to reach UTC.
std::optional<minutes> TakeOffsetToUtc(Reader& reader) {
  const bool east = reader.Take('+');
  if (!east && !reader.Take('-')) {
    return std::nullopt;
  }
  int h = 0;
  int m = 0;
  // The limit applies to the total, so 14:00 passes and 14:01 does not.
  if (!reader.TakeNumber(2, h) || !reader.Take(':') || !reader.TakeNumber(2, m) || m > 59 ||
      h * 60 + m > 14 * 60) {
    return std::nullopt;
  }
  const minutes offset = hours{h} + minutes{m};
  // Clocks east of Greenwich run ahead of UTC, so their offset is subtracted: 10:00+02:00 is 08:00
  // UTC.
  return east ? -offset : offset;
}

// The sign does not count toward `width`, and a number longer than `width` is written whole.
void AppendPadded(std::string& text, int value, int width) {
  if (value < 0) {
    text += '-';
  }
  char digits[24];
  // Widened before negating, because the smallest int has no positive counterpart in int.
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  // Without the lower bound a number wider than `width` would give a negative count, which append
  // would take as a huge size.
  text.append(std::max<std::ptrdiff_t>(0, width - (end - digits)), '0');
  text.append(digits, end);
}

}  // namespace

// Reads the text once from left to right and may end with success after the date, the time or the
// zone. Without a zone the value stays as written and the kind stays Unspecified.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Reader reader(text);
  const std::optional<year_month_day> date = TakeDate(reader);
  if (!date) {
    return std::nullopt;
  }
  DateTime result{sys_days{*date}, Kind::Unspecified};
  if (reader.AtEnd()) {
    return result;
  }
  if (!reader.Take('T') && !reader.Take(' ')) {
    return std::nullopt;
  }
  const std::optional<microseconds> time = TakeTimeOfDay(reader);
  if (!time) {
    return std::nullopt;
  }
  result.value += *time;
  if (reader.AtEnd()) {
    return result;
  }
  if (reader.Take('Z')) {
    result.kind = Kind::Utc;
  } else if (const std::optional<minutes> offset = TakeOffsetToUtc(reader)) {
    result.value += *offset;
    result.kind = Kind::Utc;
  } else {
    return std::nullopt;
  }
  // An offset may carry the moment out of the years that four digits can write.
  const year y = year_month_day{floor<days>(result.value)}.year();
  // With "0001-01-01T00:00:00+01:00" the moment falls in year 0 and is refused. Text left over
  // after the zone is refused here too.
  if (!reader.AtEnd() || y < year{1} || y > year{9999}) {
    return std::nullopt;
  }
  return result;
}

std::string DateTime::Format() const {
  // floor goes to the earlier day even before 1970, where the count is negative, so the time of
  // day left over is never negative.
  const sys_days date = floor<days>(value);
  const year_month_day ymd{date};
  const hh_mm_ss<microseconds> time{value - date};
  std::string text;
  text.reserve(28);
  AppendPadded(text, static_cast<int>(ymd.year()), 4);
  text += '-';
  AppendPadded(text, static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
  text += '-';
  AppendPadded(text, static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
  text += 'T';
  AppendPadded(text, static_cast<int>(time.hours().count()), 2);
  text += ':';
  AppendPadded(text, static_cast<int>(time.minutes().count()), 2);
  text += ':';
  AppendPadded(text, static_cast<int>(time.seconds().count()), 2);
  if (const auto micros = time.subseconds().count(); micros != 0) {
    text += '.';
    // Six places keep the leading zeros: 50000 microseconds become "050000" and, once trimmed,
    // ".05". The trimming stops at a nonzero digit, since `micros` is not 0.
    AppendPadded(text, static_cast<int>(micros), 6);
    while (text.back() == '0') {
      text.pop_back();
    }
  }
  if (kind == Kind::Utc) {
    text += 'Z';
  }
  return text;
}

}  // namespace engine::json
