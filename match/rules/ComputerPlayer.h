// SPDX-License-Identifier: MIT
// The movable-pawn rule of every pawn choice, and the computer player's choice of a pawn by a fixed chain
// of preferences. Nothing here is random and nothing moves: the match commits the chosen pawn as a tap.
//
// Terms: `playerPawns` are the bot's movable pawns in pawn order (FindMoveablePawn); `path` is the bot
// seat's path (HomePanel::GetPath, 57 cells); `opponents` are the other owners' pawns on the board, in
// order of their last arrival. A pawn's target index is Position + DiceNumber, also for a yard pawn
// (-1 + 6 = 5), though it enters on cell 0. A target counts as safe only by SafePositions; a pawn's
// current safety is its IsSafe flag. Every preference returns nullptr when it finds nothing.
#pragma once

#include <vector>

namespace ludo {

namespace board {
class Cell;
class Pawn;
}  // namespace board

class LPlayerController;

// On the board, not finished, and TotalPosition - Position >= DiceNumber; with a six also every yard pawn.
// In the seat's pawn order.
std::vector<board::Pawn*> FindMoveablePawn(const LPlayerController& player, int DiceNumber);
// One move only: exactly one movable pawn, or at least two, all on the board on one cell.
bool IsSingleMove(const std::vector<board::Pawn*>& movable);

// Per opponent, in opponent order: the index in `path` of the cell the pawn stands on, -1 off the path
// (an opponent in its own home column).
std::vector<int> GetOpponentIndexes(const std::vector<board::Cell*>& path,
                                    const std::vector<board::Pawn*>& opponents);

// The first pawn whose target index is an opponent index.
board::Pawn* GetAIPawnToKillOpponent(const std::vector<board::Pawn*>& playerPawns, int DiceNumber,
                                     const std::vector<board::Cell*>& path,
                                     const std::vector<board::Pawn*>& opponents);
// The first yard pawn.
board::Pawn* GetAIPawnToOpen(const std::vector<board::Pawn*>& playerPawns);
// The first pawn whose target index is the win box.
board::Pawn* GetAIPawnToSetWinBox(const std::vector<board::Pawn*>& playerPawns, int DiceNumber);
// An unsafe pawn with an opponent on its cell or up to five cells behind it, the nearest threat first; an
// opponent near the end of the bot's lap (more than 47 indexes ahead) threatens across the start cell and
// wins over every nearer threat.
board::Pawn* GetAIInsucurePawn(const std::vector<board::Pawn*>& playerPawns,
                               const std::vector<board::Cell*>& path,
                               const std::vector<board::Pawn*>& opponents);
// Of the pawns whose target index is a safe position, the one farthest along (the first on ties).
board::Pawn* GetAIPawnToMoveSafeCell(const std::vector<board::Pawn*>& playerPawns, int DiceNumber);
// The pawn with the nearest opponent less than five indexes behind it (the first on ties).
board::Pawn* GetAIPawnToFollowOpponent(const std::vector<board::Pawn*>& playerPawns,
                                       const std::vector<board::Cell*>& path,
                                       const std::vector<board::Pawn*>& opponents);
// The pawn farthest along (the first on ties).
board::Pawn* GetAIHighestIndexPawn(const std::vector<board::Pawn*>& playerPawns);

// The bot's choice among `playerPawns`: the first of a single move, else the first preference that finds a
// pawn: kill, open (with a six only), finish, flee, safe cell, follow, farthest. None for no movable pawn.
board::Pawn* ChooseAIPawn(const std::vector<board::Pawn*>& playerPawns, int DiceNumber,
                          const std::vector<board::Cell*>& path, const std::vector<board::Pawn*>& opponents);

}  // namespace ludo
