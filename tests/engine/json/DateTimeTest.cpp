// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/json/DateTime.h"

namespace engine::json {
namespace {

using namespace std::chrono;
using Kind = DateTime::Kind;

// Checks DateTime's text form: what Parse accepts, what it answers with nullopt and what Format
// writes. At builds the expected values by adding a time of day to a calendar date and attaching a
// Kind, so no expected value comes from the parser itself. Text without a suffix is Unspecified,
// while a Z or a numeric offset yields Utc with the offset already subtracted.
DateTime At(year_month_day date, microseconds time, Kind kind) {
  return DateTime{sys_days{date} + time, kind};
}

// Holds both directions together: the default value writes no suffix, and its text, the lowest one
// in range, reads back as the same value.
TEST(DateTimeTest, DefaultIsTheFirstMomentOfYearOne) {
  EXPECT_EQ(DateTime{}.Format(), "0001-01-01T00:00:00");
  EXPECT_EQ(DateTime::Parse("0001-01-01T00:00:00"), DateTime{});
}

TEST(DateTimeTest, ParsesTheForms) {
  struct Case {
    std::string_view text;
    DateTime expected;
  };
  // Digits past the sixth are cut, not rounded: .1234567 gives 123456us and .0000009 gives none,
  // so the last instant of 9999 cannot spill into the next year. An offset is subtracted:
  // 23:00:00.25 on 28 February with -01:30 becomes 00:30:00.25 on the 29th.
  const Case cases[] = {
      {"2024-02-29T13:45:07", At(2024y / 2 / 29, 13h + 45min + 7s, Kind::Unspecified)},
      {"2024-02-29 13:45:07", At(2024y / 2 / 29, 13h + 45min + 7s, Kind::Unspecified)},
      {"2024-02-29", At(2024y / 2 / 29, 0s, Kind::Unspecified)},
      {"2000-02-29T00:00:00Z", At(2000y / 2 / 29, 0s, Kind::Utc)},
      {"2026-12-26T03:20:07.5Z", At(2026y / 12 / 26, 3h + 20min + 7s + 500ms, Kind::Utc)},
      {"2026-12-26T03:20:07.000001", At(2026y / 12 / 26, 3h + 20min + 7s + 1us, Kind::Unspecified)},
      {"2026-12-26T03:20:07.1234567Z", At(2026y / 12 / 26, 3h + 20min + 7s + 123456us, Kind::Utc)},
      {"2026-12-26T03:20:07.0000009", At(2026y / 12 / 26, 3h + 20min + 7s, Kind::Unspecified)},
      {"9999-12-31T23:59:59.9999999", At(9999y / 12 / 31, 23h + 59min + 59s + 999999us, Kind::Unspecified)},
      {"2024-01-01T05:30:00+05:30", At(2024y / 1 / 1, 0s, Kind::Utc)},
      {"2024-01-01T00:00:00+01:00", At(2023y / 12 / 31, 23h, Kind::Utc)},
      {"2024-02-28T23:00:00.25-01:30", At(2024y / 2 / 29, 30min + 250ms, Kind::Utc)},
      {"2024-12-31T23:59:59-14:00", At(2025y / 1 / 1, 13h + 59min + 59s, Kind::Utc)},
      {"2024-03-01T00:00:00+14:00", At(2024y / 2 / 29, 10h, Kind::Utc)},
      {"2024-01-01T00:00:00-00:00", At(2024y / 1 / 1, 0s, Kind::Utc)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
  }
}

TEST(DateTimeTest, RejectsEverythingElse) {
  // Range is judged after the offset is applied: 0001-01-01T00:00:00+00:01 would fall a minute
  // before year one. Offsets stop at 14:00, so +14:01 fails. The last row passes its length, 11,
  // because a plain literal would end at the NUL and look like a valid date.
  const std::string_view cases[] = {
      "",
      "2024",
      "2024-1-01",
      "24-01-01",
      "2024/01/01",
      "+2024-01-01",
      " 2024-01-01",
      "0000-01-01",
      "2024-13-01",
      "2024-00-10",
      "2024-01-00",
      "2024-01-32",
      "2024-04-31",
      "2023-02-29",
      "1900-02-29",
      "2024-01-01Z",
      "2024-01-01T",
      "2024-01-01t10:00:00",
      "2024-01-01_10:00:00",
      "2024-01-01T1:00:00",
      "2024-01-01T10:00",
      "2024-01-01T24:00:00",
      "2024-01-01T23:60:00",
      "2024-01-01T23:59:60",
      "2024-01-01T10:00:00.",
      "2024-01-01T10:00:00,5",
      "2024-01-01T10:00:00.12345678",
      "2024-01-01T10:00:00.5.5",
      "2024-01-01T10:00:00z",
      "2024-01-01T10:00:00ZZ",
      "2024-01-01T10:00:00Z ",
      "2024-01-01T10:00:00+05:30Z",
      "2024-01-01T10:00:00+0530",
      "2024-01-01T10:00:00+05",
      "2024-01-01T10:00:00+5:30",
      "2024-01-01T10:00:00+05:60",
      "2024-01-01T10:00:00+14:01",
      "2024-01-01T10:00:00+15:00",
      "0001-01-01T00:00:00+00:01",
      "9999-12-31T23:59:59-00:01",
      "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94-01-01",
      std::string_view("2024-01-01\0", 11),
  };
  for (const std::string_view text : cases) {
    EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
  }
}

TEST(DateTimeTest, FormatsAndReadsBack) {
  struct Case {
    DateTime value;
    std::string_view text;
  };
  // Format drops trailing zeros of the fraction, so 120us becomes .00012, and leaves out the point
  // when the fraction is zero. Years are padded to four digits.
  const Case cases[] = {
      {At(2026y / 12 / 26, 3h + 20min + 7s, Kind::Unspecified), "2026-12-26T03:20:07"},
      {At(2026y / 12 / 26, 3h + 20min + 7s, Kind::Utc), "2026-12-26T03:20:07Z"},
      {At(2026y / 12 / 26, 3h + 20min + 7s + 500ms, Kind::Utc), "2026-12-26T03:20:07.5Z"},
      {At(2026y / 12 / 26, 120us, Kind::Unspecified), "2026-12-26T00:00:00.00012"},
      {At(2026y / 12 / 26, 1us, Kind::Unspecified), "2026-12-26T00:00:00.000001"},
      {At(9999y / 12 / 31, 23h + 59min + 59s + 999999us, Kind::Utc), "9999-12-31T23:59:59.999999Z"},
      {At(1970y / 1 / 1, 0s, Kind::Utc), "1970-01-01T00:00:00Z"},
      {At(12y / 3 / 4, 5h + 6min + 7s, Kind::Unspecified), "0012-03-04T05:06:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.Format(), c.text);
    // Reading back loses nothing here, since no row has more than six fraction digits.
    EXPECT_EQ(DateTime::Parse(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace engine::json
