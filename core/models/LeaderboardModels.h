// SPDX-License-Identifier: MIT
#pragma once

#include "core/models/FieldTypes.h"

namespace ludo {

// One leaderboard row.
struct LeaderboardModel {
  Text UserId;
  Text Name;
  std::int64_t Rank = 0;
  double Points = 0;
  Text Pic;
  Text MobNo;
  ENGINE_RECORD(UserId, Name, Rank, Points, Pic, MobNo)
};

// Reply of "getleaderboardlist"; the rows are null when the reply has none.
struct LeaderboardDataModel {
  Text Img;
  Text Rules;
  std::optional<std::vector<LeaderboardModel>> LeaderBoardData;
  ENGINE_RECORD(Img, Rules, LeaderBoardData)
};

// Reply of "getwinleaderboardlist".
struct LeaderBoardWin {
  Text Date;
  Text Type;
  Text Img;
  std::vector<LeaderboardModel> LeaderBoardData;
  ENGINE_RECORD(Date, Type, Img, LeaderBoardData)
};

// One previous-month row.
struct LeaderboardModelPrevious {
  Text Name;
  Text MonthYear;
  std::int64_t Rank = 0;
  double Points = 0;
  Text Pic;
  Text MobNo;
  Text UserId;
  ENGINE_RECORD(Name, MonthYear, Rank, Points, Pic, MobNo, UserId)
};

// One entry of the "getleaderboardlistprevious" reply.
struct LeaderBoardPrevious {
  Text Img;
  Text MonthYear;
  std::vector<LeaderboardModelPrevious> Players;
  ENGINE_RECORD(Img, MonthYear, Players)
};

}  // namespace ludo
