// SPDX-License-Identifier: MIT
// A built board with red's seat as the seat under test (the bot in the computer player's tests); the other
// colours' pawns serve as opponents. Pawns are placed by setting their fields, without walks.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Pictures.h"
#include "engine/testing/FakePictures.h"
#include "match/board/BoardBuilder.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/rules/MatchRules.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/SeatBuilder.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {

// A pawn of the seat under test: -1 the yard, TotalPosition finished.
struct PawnAt {
  int position = -1;
  bool safe = true;
};

class RulesTest : public CoreUiTest {
 protected:
  static constexpr int kRed = 0;

  RulesTest() { harness.Frames(1); }
  ~RulesTest() override { engine::render::Pictures::Reset(); }

  board::Pawn& Own(int id) const { return *board.pawns[kRed][id].Get(); }

  // Places the seat's pawns by id; pawns beyond the list stay in the yard.
  void Place(const std::vector<PawnAt>& pawns) {
    for (int id = 0; id < 4; ++id) {
      const PawnAt at = id < static_cast<int>(pawns.size()) ? pawns[id] : PawnAt{};
      board::Pawn& pawn = Own(id);
      pawn.SetPosition(at.position);
      pawn.SetIsSafe(at.safe);
      pawn.SetIsWin(at.position == TotalPosition);
      pawn.SetCellId(at.position < 0 ? -1 : path[at.position]->Id());
    }
  }

  // Opponent pawns standing at these indexes of red's path, in this order; -1 puts one in its own home
  // column, off red's path.
  std::vector<board::Pawn*> Opponents(const std::vector<int>& indexes) const {
    std::vector<board::Pawn*> opponents;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
      const int colour = 1 + static_cast<int>(i % 3);
      board::Pawn& pawn = *board.pawns[colour][i / 3].Get();
      const int homeColumn = board::kTrackLength - 1;
      pawn.SetCellId(indexes[i] < 0 ? board.homes[colour].Get()->GetPath()[homeColumn]->Id()
                                    : path[indexes[i]]->Id());
      opponents.push_back(&pawn);
    }
    return opponents;
  }

  engine::testing::FakePictures& pictures =
      engine::render::Pictures::Install(std::make_unique<engine::testing::FakePictures>());
  board::Board board = board::BuildBoard(canvas);
  LPlayerController& seat = BuildSeat(canvas, "Seat0", board.pawns[kRed]);
  std::vector<board::Cell*> path = board.homes[kRed].Get()->GetPath();
};

}  // namespace ludo
