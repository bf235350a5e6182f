// SPDX-License-Identifier: MIT
// The rules' plain view of a board: the seat under test (the bot in the computer player's tests) with its
// path of 57 cells, and opponents standing on cells of that path or off it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "match/rules/MatchRules.h"

namespace ludo {

// A pawn of the seat under test: -1 the yard, TotalPosition finished.
struct PawnAt {
  int position = -1;
  bool safe = true;
};

class RulesTest : public ::testing::Test {
 protected:
  // Cell ids of the seat's path, and one of a cell off it (another colour's home column).
  static constexpr int kFirstCellId = 100;
  static constexpr int kOffPathCellId = 999;

  RulesTest() {
    for (int index = 0; index <= TotalPosition; ++index) {
      path.push_back(kFirstCellId + index);
    }
    Place({});
  }

  // Places the seat's pawns by id; pawns beyond the list stay in the yard.
  void Place(const std::vector<PawnAt>& placed) {
    pawns.clear();
    for (int id = 0; id < 4; ++id) {
      const PawnAt at =
          id < static_cast<int>(placed.size()) ? placed[static_cast<std::size_t>(id)] : PawnAt{};
      pawns.push_back({id, at.position, at.position < 0 ? -1 : path[static_cast<std::size_t>(at.position)],
                       at.position == TotalPosition, at.safe});
    }
  }

  // Opponent pawns standing at these indexes of the seat's path, in this order; -1 puts one off the path.
  std::vector<PawnView> Opponents(const std::vector<int>& indexes) const {
    std::vector<PawnView> opponents;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
      const int cell = indexes[i] < 0 ? kOffPathCellId : path[static_cast<std::size_t>(indexes[i])];
      opponents.push_back({static_cast<int>(i / 3), 0, cell, false, false});
    }
    return opponents;
  }

  std::vector<PawnView> pawns;
  std::vector<int> path;
};

}  // namespace ludo
