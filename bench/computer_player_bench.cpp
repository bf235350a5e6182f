// SPDX-License-Identifier: MIT
// The computer player's choice on a busy four-seat board: the bot's four pawns on safe cells and twelve
// opponents on its path, placed so that no preference finds a pawn before the last (the farthest pawn),
// the longest road through the chain.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "match/board/BoardBuilder.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/rules/ComputerPlayer.h"

namespace ludo {
namespace {

constexpr int kDice = 3;
constexpr int kBotPositions[] = {8, 21, 34, 47};
// Indexes on the bot's path: no target of the bot, none fewer than five cells behind a bot pawn.
constexpr int kOpponentIndexes[] = {1, 3, 10, 12, 14, 16, 23, 25, 28, 38, 40, 42};

void BM_ChooseAIPawn(benchmark::State& state) {
  engine::App app;
  engine::Screen::Current().SetSize(1080, 1920);
  engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
  canvas.Owner().AddComponent<engine::ui::Canvas>();
  const board::Board board = board::BuildBoard(canvas);
  const std::vector<board::Cell*> path = board.homes[0].Get()->GetPath();

  std::vector<board::Pawn*> movable;
  for (int id = 0; id < 4; ++id) {
    board::Pawn& pawn = *board.pawns[0][id].Get();
    pawn.SetPosition(kBotPositions[id]);
    pawn.SetCellId(path[kBotPositions[id]]->Id());
    pawn.SetIsSafe(true);
    movable.push_back(&pawn);
  }
  std::vector<board::Pawn*> opponents;
  for (int i = 0; i < 12; ++i) {
    board::Pawn& pawn = *board.pawns[1 + i % 3][i / 3].Get();
    pawn.SetCellId(path[kOpponentIndexes[i]]->Id());
    pawn.SetIsSafe(false);
    opponents.push_back(&pawn);
  }

  for (auto _ : state) {
    benchmark::DoNotOptimize(ChooseAIPawn(movable, kDice, path, opponents));
  }
  state.counters["chosen"] = ChooseAIPawn(movable, kDice, path, opponents)->ID();
}
BENCHMARK(BM_ChooseAIPawn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ludo
