// SPDX-License-Identifier: MIT
// The computer player's choice on a busy four-seat board: the bot's four pawns on safe cells and twelve
// opponents on its path, placed so that no preference finds a pawn before the last (the farthest pawn),
// the longest road through the chain.
#include <benchmark/benchmark.h>

#include <vector>

#include "match/rules/ComputerPlayer.h"

namespace ludo {
namespace {

constexpr int kDice = 3;
constexpr int kBotPositions[] = {8, 21, 34, 47};
// Indexes on the bot's path: no target of the bot, none fewer than five cells behind a bot pawn.
constexpr int kOpponentIndexes[] = {1, 3, 10, 12, 14, 16, 23, 25, 28, 38, 40, 42};
// The path's cells are numbered from here.
constexpr int kFirstCellId = 100;

void BM_ChooseAIPawn(benchmark::State& state) {
  std::vector<int> path;
  for (int index = 0; index <= TotalPosition; ++index) {
    path.push_back(kFirstCellId + index);
  }
  std::vector<PawnView> movable;
  for (int id = 0; id < 4; ++id) {
    movable.push_back({id, kBotPositions[id], kFirstCellId + kBotPositions[id], false, true});
  }
  std::vector<PawnView> opponents;
  for (int i = 0; i < 12; ++i) {
    opponents.push_back({i / 3, 0, kFirstCellId + kOpponentIndexes[i], false, false});
  }

  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseAIPawn(movable, kDice, path, opponents));
  }
  state.counters["chosen"] = ChooseAIPawn(movable, kDice, path, opponents)->ID;
}
BENCHMARK(BM_ChooseAIPawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ludo
