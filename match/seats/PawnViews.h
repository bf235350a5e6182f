// SPDX-License-Identifier: MIT
// The board as the match rules read it (match/rules/MatchRules.h): plain views of pawns and paths, made from
// the widgets. The rules never see a widget; the seats and the match controller make these views and apply
// what the rules decide.
#pragma once

#include <vector>

#include "match/rules/MatchRules.h"

namespace ludo {

namespace board {
class Cell;
class Pawn;
}  // namespace board

class LPlayerController;

PawnView ViewOf(const board::Pawn& pawn);
// The seat's pawns in pawn order (ids 0..3); pawns gone are left out.
std::vector<PawnView> ViewsOf(const LPlayerController& player);
std::vector<PawnView> ViewsOf(const std::vector<board::Pawn*>& pawns);
// The cells' ids, in path order.
std::vector<int> CellIds(const std::vector<board::Cell*>& path);

}  // namespace ludo
