// SPDX-License-Identifier: MIT
#include "match/seats/PawnViews.h"

#include "match/board/Cell.h"
#include "match/board/Pawn.h"
#include "match/seats/LPlayerController.h"

namespace ludo {

// Reads widget state into plain values at the time of the call: the seat overload gathers its live
// pawns, the vector overload turns them into views through ViewOf, and CellIds does the like for a
// path. Take fresh views after a pawn has moved.
PawnView ViewOf(const board::Pawn& pawn) {
  return {pawn.ID(), pawn.Position(), pawn.CellId(), pawn.IsWin(), pawn.IsSafe()};
}

std::vector<PawnView> ViewsOf(const std::vector<board::Pawn*>& pawns) {
  std::vector<PawnView> views;
  views.reserve(pawns.size());
  // Entries are dereferenced unchecked, so the list must hold no null.
  for (const board::Pawn* pawn : pawns) {
    views.push_back(ViewOf(*pawn));
  }
  return views;
}

std::vector<PawnView> ViewsOf(const LPlayerController& player) {
  std::vector<board::Pawn*> pawns;
  for (const engine::Ref<board::Pawn>& pawn : player.Pawns) {
    // A gone pawn shortens the result, so an index into it need not equal the pawn's id.
    if (board::Pawn* live = pawn.Get()) {
      pawns.push_back(live);
    }
  }
  return ViewsOf(pawns);
}

std::vector<int> CellIds(const std::vector<board::Cell*>& path) {
  std::vector<int> ids;
  ids.reserve(path.size());
  for (const board::Cell* cell : path) {
    ids.push_back(cell->Id());
  }
  return ids;
}

}  // namespace ludo
