// SPDX-License-Identifier: MIT
// A date and time as records carry it: ISO 8601 text on the wire ("2026-12-26T03:20:07.5Z").
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

struct DateTime {
  enum class Kind { Unspecified, Utc };
  using Ticks = std::chrono::sys_time<std::chrono::microseconds>;

  // The default is the first moment of year 1, as the server's platform writes an unset date.
  Ticks value = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};
  Kind kind = Kind::Unspecified;

  // Accepts "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up to 7 digits, a 'T' or a blank between
  // date and time, and an optional "Z" or "+hh:mm"/"-hh:mm" (converted to UTC). Also a bare date.
  static std::optional<DateTime> Parse(std::string_view text);
  // "yyyy-MM-ddTHH:mm:ss", the fraction only when there is one (trailing zeros dropped), "Z" when UTC.
  std::string Format() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace engine::json
