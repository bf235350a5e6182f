// SPDX-License-Identifier: MIT
// The texts of the tournament screens, as pure functions of the server's records.
#pragma once

#include <cstdint>
#include <string>

#include "core/models/FieldTypes.h"
#include "core/models/TournamentModels.h"

namespace ludo::tournament {

// "dd-MM-yy hh:mm:ss tt" of the time as the server gave it: a 12-hour clock with "AM" or "PM", whatever the
// culture's data say.
std::string FormatDate(const DateTime& date);

// Whole seconds from `from` to `to`, the fraction dropped toward zero (-1.5 s is -1).
std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

enum class CountdownPhase { WillStart, Closes };
// "Closes In {d}d {hh}h {mm}m {ss}s" or "Will Start In ..." (days as they are, the rest with two digits).
std::string CountdownText(CountdownPhase phase, std::int64_t seconds);

// The rupee symbol and the short form of the amount ("₹1.5K").
std::string Money(double amount);

// The live card's texts.
std::string EntriesText(std::int32_t entries, std::int32_t totalEntries);
std::string MaxEntryText(std::int32_t maxEntry);
// Entries / TotalEntries, or 0.03 when that is 0 or cannot be computed, so a sliver stays visible.
float EntriesFill(std::int32_t entries, std::int32_t totalEntries);
// The completed row's "Played {0} Entry" or "Played {0} Entries".
std::string EntriesPlayedText(std::int32_t entriesPlayed);

// Play Now shows unless the entries are full, MaxEntry is 0 or less, or the tournament has closed.
bool CanPlay(const TournamentDetailsModel& details);

}  // namespace ludo::tournament
