// SPDX-License-Identifier: MIT
// ApplicationManager: server times in local time.
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

#include "core/ApplicationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/time/Routine.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

using namespace std::chrono;
using engine::json::DateTime;

// Takes 1 to `maxDigits` digits.
bool TakeNumber(std::string_view& text, int maxDigits, int& value) {
  // Digits are removed from the caller's view as they are read, even if a later step fails. "2024"
  // with maxDigits 2 gives 20 and leaves "24", so the caller's next separator check fails.
  int digits = 0;
  value = 0;
  while (digits < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
    ++digits;
  }
  return digits > 0;
}

// Leaves `text` untouched on a mismatch, so it also serves to test for an optional part.
bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) {
    return false;
  }
  text.remove_prefix(1);
  return true;
}

// "dd-MM-yyyy" or "dd/MM/yyyy", then optionally a blank and "HH:mm" or "HH:mm:ss".
std::optional<DateTime> ParseIndianShortForm(std::string_view text) {
  int d = 0;
  int m = 0;
  int y = 0;
  if (!TakeNumber(text, 2, d) || text.empty()) {
    return std::nullopt;
  }
  // The separator after the day must come back after the month: "05-03/2024" is refused.
  const char separator = text.front();
  // TakeNumber accepts fewer digits than its limit, so `y < 1000` is what refuses a short year
  // such as "24".
  if ((separator != '-' && separator != '/') || !Take(text, separator) || !TakeNumber(text, 2, m) ||
      !Take(text, separator) || !TakeNumber(text, 4, y) || y < 1000) {
    return std::nullopt;
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  // Refuses days the calendar lacks, such as 31-04-2024 or 29-02-2023.
  if (!date.ok()) {
    return std::nullopt;
  }
  int h = 0;
  int min = 0;
  int s = 0;
  if (Take(text, ' ')) {
    // The second colon decides whether seconds are required: "10:05" passes with s = 0, "10:05:"
    // fails.
    if (!TakeNumber(text, 2, h) || !Take(text, ':') || !TakeNumber(text, 2, min) ||
        (Take(text, ':') && !TakeNumber(text, 2, s)) || h > 23 || min > 59 || s > 59) {
      return std::nullopt;
    }
  }
  if (!text.empty()) {
    return std::nullopt;
  }
  return DateTime{sys_days{date} + hours{h} + minutes{min} + seconds{s}, DateTime::Kind::Unspecified};
}

// The local wall-clock reading of an instant, in the machine's time zone (TZ).
DateTime ToLocal(DateTime::Ticks instant) {
  // Floor, not truncation, keeps `instant - whole` from going negative for instants before 1970.
  const sys_seconds whole = floor<seconds>(instant);
  const std::time_t time = whole.time_since_epoch().count();
  std::tm fields{};
  localtime_r(&time, &fields);
  const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                            day{static_cast<unsigned>(fields.tm_mday)}};
  // The local fields are stored as if they were UTC, so the result is a clock reading and no
  // longer the instant. The fraction that localtime_r cannot carry is added back.
  return DateTime{sys_days{date} + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec} +
                      (instant - whole),
                  DateTime::Kind::Unspecified};
}

// "-" and at least `digits` digits, as .NET's "D" format writes an integer.
void AppendPadded(std::string& out, std::int64_t value, int digits) {
  if (value < 0) {
    out += '-';
  }
  // Negating the smallest 64-bit value would overflow, so 1 is added before negating and again
  // afterwards as unsigned: -5 becomes 4, then 5.
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  // The sign does not count towards the width: -5 with 2 digits gives "-05", while 123 stays
  // "123".
  out.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, digits - (end - buffer))), '0');
  out.append(buffer, end);
}

// The composite format filled with three integers: "{N}" and "{N:Dk}" for N 0 to 2, "{{" and "}}" for
// braces; any other item is copied as it stands.
std::string FormatThree(std::string_view format, const std::array<std::int64_t, 3>& values) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Tested before items, so "{{0}}" comes out as "{0}" and not as a value.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    // Without a closing brace the item is empty, matches neither form, and the "{" is copied as
    // text.
    const std::size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
    const std::string_view item =
        close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
    int digits = 0;
    const bool plain = item.size() == 1;
    const bool padded =
        item.size() >= 4 && item[1] == ':' && (item[2] == 'D' || item[2] == 'd') &&
        std::from_chars(item.data() + 3, item.data() + item.size(), digits).ptr == item.data() + item.size();
    // The range test on the first character keeps the index within the three values.
    if ((plain || padded) && item[0] >= '0' && item[0] <= '2') {
      AppendPadded(out, values[static_cast<std::size_t>(item[0] - '0')], padded ? std::min(digits, 20) : 0);
      i = close;
      continue;
    }
    out += c;
  }
  return out;
}

void WriteWatch(engine::ui::Text& text, std::int64_t totalSecond, std::string_view format) {
  // Components truncated toward zero, as a time span's are: -65 s is -1 minute and -5 seconds.
  text.text = FormatThree(format, {totalSecond / 3600, totalSecond / 60 % 60, totalSecond % 60});
}

// A coroutine outlives its caller's statement, so text and format are taken by value and live in
// its frame.
engine::Routine RunWatch(engine::Ref<engine::ui::Text> text, std::int64_t totalSecond, bool IsStart,
                         std::string format, std::int64_t step) {
  // Writes once and ends; unlike the loop below, this also shows zero and negative totals.
  if (!IsStart) {
    if (engine::ui::Text* alive = text.Get()) {
      WriteWatch(*alive, totalSecond, format);
    }
    co_return;
  }
  // Counting down from 3 writes 3, 2 and 1, then ends. Counting up from a positive total, the
  // condition stays true and the loop ends when the text is gone.
  while (totalSecond > 0) {
    // Looked up again after every wait, because the text may be destroyed while the routine is
    // suspended.
    engine::ui::Text* alive = text.Get();
    if (alive == nullptr) {
      co_return;
    }
    WriteWatch(*alive, totalSecond, format);
    co_await engine::Seconds(1);
    totalSecond += step;
  }
}

}  // namespace

// Counts down one second per step.
engine::Routine ApplicationManager::StopWatch(engine::Ref<engine::ui::Text> txtStopWatch,
                                              std::int64_t totalSecond, bool IsStart,
                                              std::string StopWatchFormat) {
  return RunWatch(std::move(txtStopWatch), totalSecond, IsStart, std::move(StopWatchFormat), -1);
}

// Counts up one second per step.
engine::Routine ApplicationManager::Watch(engine::Ref<engine::ui::Text> txtWatch, std::int64_t totalSecond,
                                          bool IsStart, std::string WatchFormat) {
  return RunWatch(std::move(txtWatch), totalSecond, IsStart, std::move(WatchFormat), 1);
}

std::optional<DateTime> ApplicationManager::UtcToLocalTimeZone(std::string_view dateString) {
  const std::string_view text = engine::json::TrimBlanks(dateString);
  // The day-first form is tried only on text the general parser refuses.
  std::optional<DateTime> parsed = DateTime::Parse(text);
  if (!parsed) {
    parsed = ParseIndianShortForm(text);
  }
  if (!parsed) {
    engine::LogWarning("UtcToLocalTimeZone: not a date: \"" + std::string(dateString) + "\"");
    return std::nullopt;
  }
  // The parsed value is taken as UTC whatever its kind: with a zone of +5:30, 10:00 becomes 15:30.
  return ToLocal(parsed->value);
}

// Positive while the start lies ahead, negative once it has passed: a start of 10:05:00 read at
// 10:03:30 gives 90. Fractions are cut toward zero.
std::optional<std::int64_t> ApplicationManager::TotalSecondsFromParticularDate(std::string_view StartTime) {
  const std::optional<DateTime> start = UtcToLocalTimeZone(StartTime);
  if (!start) {
    return std::nullopt;
  }
  const DateTime now = ToLocal(time_point_cast<microseconds>(engine::WallClock::Now()));
  return duration_cast<seconds>(start->value - now.value).count();
}

}  // namespace ludo
