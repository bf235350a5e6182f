// SPDX-License-Identifier: MIT
// ApplicationManager: server times in local time.
#include <chrono>
#include <ctime>
#include <string>

#include "core/ApplicationManager.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "engine/time/WallClock.h"

namespace ludo {
namespace {

using namespace std::chrono;
using engine::json::DateTime;

// Takes 1 to `maxDigits` digits.
bool TakeNumber(std::string_view& text, int maxDigits, int& value) {
  int digits = 0;
  value = 0;
  while (digits < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
    ++digits;
  }
  return digits > 0;
}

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
  const char separator = text.front();
  if ((separator != '-' && separator != '/') || !Take(text, separator) || !TakeNumber(text, 2, m) ||
      !Take(text, separator) || !TakeNumber(text, 4, y) || y < 1000) {
    return std::nullopt;
  }
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  int h = 0;
  int min = 0;
  int s = 0;
  if (Take(text, ' ')) {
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
  const sys_seconds whole = floor<seconds>(instant);
  const std::time_t time = whole.time_since_epoch().count();
  std::tm fields{};
  localtime_r(&time, &fields);
  const year_month_day date{year{fields.tm_year + 1900}, month{static_cast<unsigned>(fields.tm_mon + 1)},
                            day{static_cast<unsigned>(fields.tm_mday)}};
  return DateTime{sys_days{date} + hours{fields.tm_hour} + minutes{fields.tm_min} + seconds{fields.tm_sec} +
                      (instant - whole),
                  DateTime::Kind::Unspecified};
}

}  // namespace

std::optional<DateTime> ApplicationManager::UtcToLocalTimeZone(std::string_view dateString) {
  const std::string_view text = engine::json::TrimBlanks(dateString);
  std::optional<DateTime> parsed = DateTime::Parse(text);
  if (!parsed) {
    parsed = ParseIndianShortForm(text);
  }
  if (!parsed) {
    engine::LogWarning("UtcToLocalTimeZone: not a date: \"" + std::string(dateString) + "\"");
    return std::nullopt;
  }
  return ToLocal(parsed->value);
}

std::optional<std::int64_t> ApplicationManager::TotalSecondsFromParticularDate(std::string_view StartTime) {
  const std::optional<DateTime> start = UtcToLocalTimeZone(StartTime);
  if (!start) {
    return std::nullopt;
  }
  const DateTime now = ToLocal(time_point_cast<microseconds>(engine::WallClock::Now()));
  return duration_cast<seconds>(start->value - now.value).count();
}

}  // namespace ludo
