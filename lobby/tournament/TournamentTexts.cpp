// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentTexts.h"

#include <chrono>
#include <cstdio>

#include "core/ApplicationManager.h"
#include "core/quillet/Extensions.h"

namespace ludo::tournament {

namespace {
// Turns tournament records into the strings, fill amounts and play condition that the screens
// show. The functions keep no state and do not call one another, so they can be used in any order.
// Times are taken from the arguments and not from the device's clock.
constexpr float kEmptyFill = 0.03f;
}  // namespace

// Formatted by hand: ICU's designators follow its locale data ("am" in en-IN), the server's players read
// "AM" and "PM".
std::string FormatDate(const DateTime& date) {
  using namespace std::chrono;
  // floor rounds down even for dates before 1970, so the time of day taken from it below is not
  // negative.
  const auto day = floor<days>(date.value);
  const year_month_day ymd{day};
  const hh_mm_ss<microseconds> time{date.value - day};
  const int hour = static_cast<int>(time.hours().count());
  // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02u-%02u-%02d %02d:%02d:%02d %s", static_cast<unsigned>(ymd.day()),
                static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()) % 100, hour12,
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                hour < 12 ? "AM" : "PM");
  return text;
}

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
  return std::chrono::duration_cast<std::chrono::seconds>(to.value - from.value).count();
}

std::string CountdownText(CountdownPhase phase, std::int64_t seconds) {
  // Example: 93784 s is 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, shown as
  // "1d 02h 03m 04s".
  const long long days = seconds / 86400;
  const int hours = static_cast<int>(seconds / 3600 % 24);
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int rest = static_cast<int>(seconds % 60);
  char text[64];
  std::snprintf(text, sizeof text, "%s %lldd %02dh %02dm %02ds",
                phase == CountdownPhase::WillStart ? "Will Start In" : "Closes In", days, hours, minutes,
                rest);
  return text;
}

std::string Money(double amount) {
  return ApplicationManager::GetRupeeSymbol() + Quillet::Extensions::ToNumberFormat(amount, true, false);
}

std::string EntriesText(std::int32_t entries, std::int32_t totalEntries) {
  if (entries == totalEntries) {
    return "All entries are full";
  }
  return std::to_string(entries) + " of " + std::to_string(totalEntries) + " entries filled";
}

std::string MaxEntryText(std::int32_t maxEntry) {
  // 1 gives "MAX ENTRY 1"; 3 gives "MAX ENTRIES 3 ", with a space at the end.
  return maxEntry > 1 ? "MAX ENTRIES " + std::to_string(maxEntry) + " "
                      : "MAX ENTRY " + std::to_string(maxEntry);
}

float EntriesFill(std::int32_t entries, std::int32_t totalEntries) {
  // Tested first, because 0 / 0 in floating point is not a number.
  if (totalEntries == 0) {
    return kEmptyFill;
  }
  const float fill = static_cast<float>(entries) / static_cast<float>(totalEntries);
  // 25 of 50 gives 0.5 and 0 of 50 gives 0.03. Nothing here caps the result at 1.
  return fill > 0 ? fill : kEmptyFill;
}

std::string EntriesPlayedText(std::int32_t entriesPlayed) {
  return "Played " + std::to_string(entriesPlayed) + (entriesPlayed > 1 ? " Entries" : " Entry");
}

bool CanPlay(const TournamentDetailsModel& details) {
  // The end is exclusive: at exactly EndTime the result is already false.
  return details.Entries < details.TotalEntries && details.MaxEntry > 0 &&
         details.CurrentTime.value < details.EndTime.value;
}

}  // namespace ludo::tournament
