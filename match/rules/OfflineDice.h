// SPDX-License-Identifier: MIT
// The dice of a local game (against the computer, pass-and-play): before each local turn the match asks for
// the coming roll's value. Values come from one of five fixed weighted lists chosen by the seat's situation
// (many sixes while every remaining pawn waits in the yard, more after three rolls without a six, fewer the
// more sixes the seat has had), after removing every value that would bring a board pawn of the seat
// exactly onto another of its own pawns standing on an unsafe cell. Online games never use it.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "match/rules/MatchRules.h"

namespace ludo {

// One seat's roll history, kept for the whole match.
struct DiceInfoData {
  std::string UserId;
  // Values generated for the seat so far, the current one included.
  int TurnCount = 0;
  int SixCount = 0;
  // Non-six values generated while the seat had no pawn on the board, since the last six.
  int LastNon6Turn = 0;
};

class OfflineDiceGenerator {
 public:
  // The match seeds from the device, tests with a fixed number.
  explicit OfflineDiceGenerator(std::uint32_t seed);

  // One record per seat, created on the seat's first roll; empty at the start of a match.
  std::vector<DiceInfoData> TurnSixCountList;

  // The coming roll of the seat (1..6), counted into its record. `pawns` are the four pawns of the seat of
  // `UserId`; none (no seat) counts as a seat without a pawn on the board.
  int GetDiceValue(const std::string& UserId, std::span<const PawnView> pawns);
  // `Numbers` without every gap between two of the seat's unfinished board pawns whose front pawn stands
  // on an unsafe cell. Logs the remaining list.
  std::vector<int> GetUnMergeDiceNumber(std::vector<int> Numbers, std::span<const PawnView> pawns) const;

 private:
  std::mt19937 random_;
};

}  // namespace ludo
