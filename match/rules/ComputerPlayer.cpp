// SPDX-License-Identifier: MIT
#include "match/rules/ComputerPlayer.h"

#include <algorithm>
#include <functional>

namespace ludo {
namespace {

// Decides which pawn the computer player moves, by position arithmetic alone. FindMoveablePawn
// filters the seat's pawns for a roll; ChooseAIPawn takes that filtered list and tries the GetAI
// functions one after another until one returns a pawn. Opponents are first translated by
// GetOpponentIndexes into indexes on the bot's own path, so that both sides can be compared by
// subtraction. The pointers returned point into the caller's vector, which must outlive them and
// stay unchanged while they are used.
constexpr int kYard = -1;
constexpr int kSix = 6;
// Threats and followed opponents count up to this many cells behind a pawn.
constexpr int kThreatReach = 5;
// A gap below this (an opponent more than 47 indexes ahead) is an opponent at the end of the bot's lap,
// behind the pawn across the start cell.
constexpr int kAcrossStart = -47;

int Target(const PawnView& pawn, int DiceNumber) {
  return pawn.Position + DiceNumber;
}

bool IsSafePosition(int index) {
  return std::find(SafePositions.begin(), SafePositions.end(), index) != SafePositions.end();
}

// The first entry of `pawns` that `accept` lets through; none when there is no such entry.
const PawnView* First(const std::vector<PawnView>& pawns,
                      const std::function<bool(const PawnView&)>& accept) {
  const auto pawn = std::find_if(pawns.begin(), pawns.end(), accept);
  return pawn == pawns.end() ? nullptr : &*pawn;
}

// The first pawn farthest along among those `accept` lets through.
const PawnView* Farthest(const std::vector<PawnView>& pawns,
                         const std::function<bool(const PawnView&)>& accept) {
  const PawnView* chosen = nullptr;
  for (const PawnView& pawn : pawns) {
    // The strict comparison keeps the earlier pawn when two share a position.
    if (accept(pawn) && (chosen == nullptr || pawn.Position > chosen->Position)) {
      chosen = &pawn;
    }
  }
  return chosen;
}

}  // namespace

std::vector<PawnView> FindMoveablePawn(const std::vector<PawnView>& pawns, int DiceNumber) {
  std::vector<PawnView> movable;
  for (const PawnView& pawn : pawns) {
    // The roll must fit into the cells left: from 52 a 4 lands exactly on 56, while a 5 is
    // refused. The yard needs its own test, because 56 - (-1) = 57 would let every roll through.
    const bool onBoard = pawn.Position != kYard && !pawn.IsWin && TotalPosition - pawn.Position >= DiceNumber;
    if (onBoard || (DiceNumber == kSix && pawn.Position == kYard)) {
      movable.push_back(pawn);
    }
  }
  return movable;
}

bool IsSingleMove(const std::vector<PawnView>& movable) {
  if (movable.size() == 1) {
    return true;
  }
  // A yard pawn is a group of its own, so a pair that includes one is a real choice.
  return movable.size() >= 2 && std::all_of(movable.begin(), movable.end(), [&movable](const PawnView& pawn) {
           return pawn.Position != kYard && pawn.CellId == movable.front().CellId;
         });
}

std::vector<int> GetOpponentIndexes(const std::vector<int>& path, const std::vector<PawnView>& opponents) {
  std::vector<int> indexes;
  indexes.reserve(opponents.size());
  for (const PawnView& opponent : opponents) {
    const auto cell = std::find(path.begin(), path.end(), opponent.CellId);
    indexes.push_back(cell == path.end() ? -1 : static_cast<int>(cell - path.begin()));
  }
  return indexes;
}

const PawnView* GetAIPawnToKillOpponent(const std::vector<PawnView>& playerPawns, int DiceNumber,
                                        const std::vector<int>& path,
                                        const std::vector<PawnView>& opponents) {
  const std::vector<int> indexes = GetOpponentIndexes(path, opponents);
  return First(playerPawns, [&](const PawnView& candidate) {
    // An off-path opponent's -1 can't match here: a movable pawn's target is at least 1 on the
    // board and 5 from the yard.
    return std::find(indexes.begin(), indexes.end(), Target(candidate, DiceNumber)) != indexes.end();
  });
}

const PawnView* GetAIPawnToOpen(const std::vector<PawnView>& playerPawns) {
  return First(playerPawns, [](const PawnView& candidate) { return candidate.Position == kYard; });
}

const PawnView* GetAIPawnToSetWinBox(const std::vector<PawnView>& playerPawns, int DiceNumber) {
  return First(playerPawns, [DiceNumber](const PawnView& candidate) {
    return Target(candidate, DiceNumber) == TotalPosition;
  });
}

const PawnView* GetAIInsucurePawn(const std::vector<PawnView>& playerPawns, const std::vector<int>& path,
                                  const std::vector<PawnView>& opponents) {
  std::vector<int> indexes = GetOpponentIndexes(path, opponents);
  if (indexes.empty()) {
    return nullptr;
  }
  std::sort(indexes.begin(), indexes.end(), std::greater<>());
  std::vector<const PawnView*> candidates;
  for (const PawnView& pawn : playerPawns) {
    if (!pawn.IsSafe) {
      candidates.push_back(&pawn);
    }
  }
  // Rearmost pawn first: as an ordinary gap must be strictly smaller to replace the best, two
  // pawns with equally near threats resolve to the one farther back.
  std::stable_sort(candidates.begin(), candidates.end(), [](const PawnView* left, const PawnView* right) {
    return left->Position < right->Position;
  });
  // Starts above every gap that can count as a nearby threat, so the first one found is accepted.
  int best = TotalPosition;
  const PawnView* chosen = nullptr;
  for (const PawnView* candidate : candidates) {
    for (int index : indexes) {
      // An across-start threat is taken whatever was found before, so the last one found wins.
      const int gap = candidate->Position - index;
      // With a pawn at 20, an opponent at 17 gives gap 3 and is a threat, while one at 23 gives -3
      // and is ignored. With a pawn at 2, an opponent at 51 gives -49, which is below -47 and
      // counts as across the start.
      if (gap < kAcrossStart || (gap >= 0 && gap <= kThreatReach && gap < best)) {
        chosen = candidate;
        // After an across-start threat best is negative, so no gap of 0 or more can be below it;
        // only another across-start threat can still replace the choice.
        best = gap;
      }
    }
  }
  return chosen;
}

const PawnView* GetAIPawnToMoveSafeCell(const std::vector<PawnView>& playerPawns, int DiceNumber) {
  // Every pawn would advance by the same roll, so the pawn farthest along also has the farthest
  // target.
  return Farthest(playerPawns,
                  [DiceNumber](const PawnView& pawn) { return IsSafePosition(Target(pawn, DiceNumber)); });
}

const PawnView* GetAIPawnToFollowOpponent(const std::vector<PawnView>& playerPawns,
                                          const std::vector<int>& path,
                                          const std::vector<PawnView>& opponents) {
  const std::vector<int> indexes = GetOpponentIndexes(path, opponents);
  int best = TotalPosition;
  const PawnView* chosen = nullptr;
  for (const PawnView& pawn : playerPawns) {
    for (int index : indexes) {
      const int gap = pawn.Position - index;
      // Accepted gaps are 1 to 4, since an opponent on the same cell isn't behind the pawn. For a
      // pawn at 20 with opponents at 17 and 18, the gaps are 3 and 2, and 2 becomes the best.
      if (index < pawn.Position && gap < kThreatReach && gap < best) {
        chosen = &pawn;
        best = gap;
      }
    }
  }
  return chosen;
}

const PawnView* GetAIHighestIndexPawn(const std::vector<PawnView>& playerPawns) {
  return Farthest(playerPawns, [](const PawnView&) { return true; });
}

const PawnView* ChooseAIPawn(const std::vector<PawnView>& playerPawns, int DiceNumber,
                             const std::vector<int>& path, const std::vector<PawnView>& opponents) {
  if (playerPawns.empty()) {
    return nullptr;
  }
  // The candidates are one pawn, or pawns sharing a cell that would all make the same move, so the
  // first stands for all and the preferences are skipped.
  if (IsSingleMove(playerPawns)) {
    return &playerPawns.front();
  }
  // In order of preference; the chain stops at the first that finds a pawn.
  if (const PawnView* pawn = GetAIPawnToKillOpponent(playerPawns, DiceNumber, path, opponents)) {
    return pawn;
  }
  if (const PawnView* pawn = DiceNumber == kSix ? GetAIPawnToOpen(playerPawns) : nullptr) {
    return pawn;
  }
  if (const PawnView* pawn = GetAIPawnToSetWinBox(playerPawns, DiceNumber)) {
    return pawn;
  }
  if (const PawnView* pawn = GetAIInsucurePawn(playerPawns, path, opponents)) {
    return pawn;
  }
  if (const PawnView* pawn = GetAIPawnToMoveSafeCell(playerPawns, DiceNumber)) {
    return pawn;
  }
  if (const PawnView* pawn = GetAIPawnToFollowOpponent(playerPawns, path, opponents)) {
    return pawn;
  }
  // Accepts any pawn, and the list isn't empty at this point, so a non-empty list always yields a
  // choice.
  return GetAIHighestIndexPawn(playerPawns);
}

}  // namespace ludo
