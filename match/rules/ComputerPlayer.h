// SPDX-License-Identifier: MIT
// The movable-pawn rule of every pawn choice, and the computer player's choice of a pawn by a fixed chain
// of preferences. Nothing here is random and nothing moves: the match commits the chosen pawn as a tap.
//
// Terms: `playerPawns` are the bot's movable pawns in pawn order (FindMoveablePawn); `path` is the bot
// seat's path as its cells' ids (57 cells, start cell first); `opponents` are the other owners' pawns on the
// board, in order of their last arrival. A pawn's target index is Position + DiceNumber, also for a yard
// pawn (-1 + 6 = 5), though it enters on cell 0. A target counts as safe only by SafePositions; a pawn's
// current safety is its IsSafe flag. Every preference returns the chosen entry of `playerPawns`, or nullptr
// when it finds nothing.
#pragma once

#include <vector>

#include "match/rules/MatchRules.h"

namespace ludo {

// On the board, not finished, and TotalPosition - Position >= DiceNumber; with a six also every yard pawn.
// In the order of `pawns` (the seat's pawn order).
std::vector<PawnView> FindMoveablePawn(const std::vector<PawnView>& pawns, int DiceNumber);
// One move only: exactly one movable pawn, or at least two, all on the board on one cell.
bool IsSingleMove(const std::vector<PawnView>& movable);

// Per opponent, in opponent order: the index in `path` of the cell the pawn stands on, -1 off the path
// (an opponent in its own home column).
std::vector<int> GetOpponentIndexes(const std::vector<int>& path, const std::vector<PawnView>& opponents);

// The first pawn whose target index is an opponent index.
const PawnView* GetAIPawnToKillOpponent(const std::vector<PawnView>& playerPawns, int DiceNumber,
                                        const std::vector<int>& path, const std::vector<PawnView>& opponents);
// The first yard pawn.
const PawnView* GetAIPawnToOpen(const std::vector<PawnView>& playerPawns);
// The first pawn whose target index is the win box.
const PawnView* GetAIPawnToSetWinBox(const std::vector<PawnView>& playerPawns, int DiceNumber);
// An unsafe pawn with an opponent on its cell or up to five cells behind it, the nearest threat first; an
// opponent near the end of the bot's lap (more than 47 indexes ahead) threatens across the start cell and
// wins over every nearer threat.
const PawnView* GetAIInsucurePawn(const std::vector<PawnView>& playerPawns, const std::vector<int>& path,
                                  const std::vector<PawnView>& opponents);
// Of the pawns whose target index is a safe position, the one farthest along (the first on ties).
const PawnView* GetAIPawnToMoveSafeCell(const std::vector<PawnView>& playerPawns, int DiceNumber);
// The pawn with the nearest opponent less than five indexes behind it (the first on ties).
const PawnView* GetAIPawnToFollowOpponent(const std::vector<PawnView>& playerPawns,
                                          const std::vector<int>& path,
                                          const std::vector<PawnView>& opponents);
// The pawn farthest along (the first on ties).
const PawnView* GetAIHighestIndexPawn(const std::vector<PawnView>& playerPawns);

// The bot's choice among `playerPawns`: the first of a single move, else the first preference that finds a
// pawn: kill, open (with a six only), finish, flee, safe cell, follow, farthest. None for no movable pawn.
const PawnView* ChooseAIPawn(const std::vector<PawnView>& playerPawns, int DiceNumber,
                             const std::vector<int>& path, const std::vector<PawnView>& opponents);

}  // namespace ludo
