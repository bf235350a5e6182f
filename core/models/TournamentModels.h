// SPDX-License-Identifier: MIT
// The tournament API's reply records, members in the server's order; dates are ISO 8601 text.
#pragma once

#include <string>
#include <vector>

#include "core/models/FieldTypes.h"

namespace ludo {

// One open tournament of "livetournamentlist".
struct TournamentLiveDataModel {
  Text TId;
  double PrizePool = 0;
  std::int32_t TotalEntries = 0;
  std::int32_t Entries = 0;
  double Prize = 0;
  std::int32_t MaxEntry = 0;
  DateTime EndTime;
  DateTime StartTime;
  DateTime CurrentTime;
  bool IsTop = false;
  float EntryFee = 0;
  std::int32_t AssuredWinners = 0;
  ENGINE_RECORD(TId, PrizePool, TotalEntries, Entries, Prize, MaxEntry, EndTime, StartTime, CurrentTime,
                IsTop, EntryFee, AssuredWinners)
};

// One finished tournament of "completedtournamentlist".
struct TournamentCompletedDataModel {
  Text TId;
  double PrizePool = 0;
  double FirstPrize = 0;
  double EntryAmt = 0;
  double WinAmt = 0;
  std::int32_t EntriesPlayed = 0;
  DateTime CompletedTime;
  ENGINE_RECORD(TId, PrizePool, FirstPrize, EntryAmt, WinAmt, EntriesPlayed, CompletedTime)
};

// Reply of "tournamentdetails"; a missing Notes list reads as empty.
struct TournamentDetailsModel {
  Text TId;
  double PrizePool = 0;
  std::int32_t TotalEntries = 0;
  std::int32_t Entries = 0;
  double Prize = 0;
  std::int32_t MaxEntry = 0;
  DateTime EndTime;
  DateTime StartTime;
  DateTime CurrentTime;
  bool IsTop = false;
  float EntryFee = 0;
  Text PlayStatus;
  std::vector<std::string> Notes;
  ENGINE_RECORD(TId, PrizePool, TotalEntries, Entries, Prize, MaxEntry, EndTime, StartTime, CurrentTime,
                IsTop, EntryFee, PlayStatus, Notes)
};

// One row of "tournamentwinninglist".
struct TournamentWinningsDataModel {
  Text Rank;
  double Winning = 0;
  ENGINE_RECORD(Rank, Winning)
};

// One leaderboard row; IsTop marks the player's own.
struct TournamentLeaderboardDataModel {
  bool IsTop = false;
  Text PlayerName;
  std::int32_t Entry = 0;
  double WinAmt = 0;
  std::int32_t Score = 0;
  std::int32_t Rank = 0;
  ENGINE_RECORD(IsTop, PlayerName, Entry, WinAmt, Score, Rank)
};

// Reply of "tournamentleaderboardlist".
struct TournamentLeaderboardModel {
  std::vector<TournamentLeaderboardDataModel> LeaderboardList;
  bool IsCompletedTournament = false;
  ENGINE_RECORD(LeaderboardList, IsCompletedTournament)
};

}  // namespace ludo
