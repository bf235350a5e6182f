// SPDX-License-Identifier: MIT
#include "match/rules/ComputerPlayer.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "match/board/Cell.h"
#include "match/board/Pawn.h"
#include "match/rules/MatchRules.h"
#include "match/seats/LPlayerController.h"

namespace ludo {
namespace {

constexpr int kYard = -1;
constexpr int kSix = 6;
// Threats and followed opponents count up to this many cells behind a pawn.
constexpr int kThreatReach = 5;
// A gap below this (an opponent more than 47 indexes ahead) is an opponent at the end of the bot's lap,
// behind the pawn across the start cell.
constexpr int kAcrossStart = -47;

int Target(const board::Pawn& pawn, int DiceNumber) {
  return pawn.Position() + DiceNumber;
}

bool IsSafePosition(int index) {
  return std::find(SafePositions.begin(), SafePositions.end(), index) != SafePositions.end();
}

// The first pawn farthest along among those `accept` lets through.
board::Pawn* Farthest(const std::vector<board::Pawn*>& pawns,
                      const std::function<bool(const board::Pawn&)>& accept) {
  board::Pawn* chosen = nullptr;
  for (board::Pawn* pawn : pawns) {
    if (accept(*pawn) && (chosen == nullptr || pawn->Position() > chosen->Position())) {
      chosen = pawn;
    }
  }
  return chosen;
}

}  // namespace

std::vector<board::Pawn*> FindMoveablePawn(const LPlayerController& player, int DiceNumber) {
  std::vector<board::Pawn*> movable;
  for (const engine::Ref<board::Pawn>& ref : player.Pawns) {
    board::Pawn* pawn = ref.Get();
    if (pawn == nullptr) {
      continue;
    }
    const bool onBoard =
        pawn->Position() != kYard && !pawn->IsWin() && TotalPosition - pawn->Position() >= DiceNumber;
    if (onBoard || (DiceNumber == kSix && pawn->Position() == kYard)) {
      movable.push_back(pawn);
    }
  }
  return movable;
}

bool IsSingleMove(const std::vector<board::Pawn*>& movable) {
  if (movable.size() == 1) {
    return true;
  }
  // A yard pawn is a group of its own, so a pair that includes one is a real choice.
  return movable.size() >= 2 &&
         std::all_of(movable.begin(), movable.end(), [&movable](const board::Pawn* pawn) {
           return pawn->Position() != kYard && pawn->CellId() == movable.front()->CellId();
         });
}

std::vector<int> GetOpponentIndexes(const std::vector<board::Cell*>& path,
                                    const std::vector<board::Pawn*>& opponents) {
  std::vector<int> indexes;
  indexes.reserve(opponents.size());
  for (const board::Pawn* opponent : opponents) {
    auto cell = std::find_if(path.begin(), path.end(), [opponent](const board::Cell* entry) {
      return entry->Id() == opponent->CellId();
    });
    indexes.push_back(cell == path.end() ? -1 : static_cast<int>(cell - path.begin()));
  }
  return indexes;
}

board::Pawn* GetAIPawnToKillOpponent(const std::vector<board::Pawn*>& playerPawns, int DiceNumber,
                                     const std::vector<board::Cell*>& path,
                                     const std::vector<board::Pawn*>& opponents) {
  const std::vector<int> indexes = GetOpponentIndexes(path, opponents);
  auto pawn = std::find_if(playerPawns.begin(), playerPawns.end(), [&](const board::Pawn* candidate) {
    return std::find(indexes.begin(), indexes.end(), Target(*candidate, DiceNumber)) != indexes.end();
  });
  return pawn == playerPawns.end() ? nullptr : *pawn;
}

board::Pawn* GetAIPawnToOpen(const std::vector<board::Pawn*>& playerPawns) {
  auto pawn = std::find_if(playerPawns.begin(), playerPawns.end(),
                           [](const board::Pawn* candidate) { return candidate->Position() == kYard; });
  return pawn == playerPawns.end() ? nullptr : *pawn;
}

board::Pawn* GetAIPawnToSetWinBox(const std::vector<board::Pawn*>& playerPawns, int DiceNumber) {
  auto pawn = std::find_if(
      playerPawns.begin(), playerPawns.end(),
      [DiceNumber](const board::Pawn* candidate) { return Target(*candidate, DiceNumber) == TotalPosition; });
  return pawn == playerPawns.end() ? nullptr : *pawn;
}

board::Pawn* GetAIInsucurePawn(const std::vector<board::Pawn*>& playerPawns,
                               const std::vector<board::Cell*>& path,
                               const std::vector<board::Pawn*>& opponents) {
  std::vector<int> indexes = GetOpponentIndexes(path, opponents);
  if (indexes.empty()) {
    return nullptr;
  }
  std::sort(indexes.begin(), indexes.end(), std::greater<>());
  std::vector<board::Pawn*> candidates;
  std::copy_if(playerPawns.begin(), playerPawns.end(), std::back_inserter(candidates),
               [](const board::Pawn* pawn) { return !pawn->IsSafe(); });
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const board::Pawn* left, const board::Pawn* right) { return left->Position() < right->Position(); });
  int best = TotalPosition;
  board::Pawn* chosen = nullptr;
  for (board::Pawn* candidate : candidates) {
    for (int index : indexes) {
      // An across-start threat is taken whatever was found before, so the last one found wins.
      const int gap = candidate->Position() - index;
      if (gap < kAcrossStart || (gap >= 0 && gap <= kThreatReach && gap < best)) {
        chosen = candidate;
        best = gap;
      }
    }
  }
  return chosen;
}

board::Pawn* GetAIPawnToMoveSafeCell(const std::vector<board::Pawn*>& playerPawns, int DiceNumber) {
  return Farthest(playerPawns,
                  [DiceNumber](const board::Pawn& pawn) { return IsSafePosition(Target(pawn, DiceNumber)); });
}

board::Pawn* GetAIPawnToFollowOpponent(const std::vector<board::Pawn*>& playerPawns,
                                       const std::vector<board::Cell*>& path,
                                       const std::vector<board::Pawn*>& opponents) {
  const std::vector<int> indexes = GetOpponentIndexes(path, opponents);
  int best = TotalPosition;
  board::Pawn* chosen = nullptr;
  for (board::Pawn* pawn : playerPawns) {
    for (int index : indexes) {
      const int gap = pawn->Position() - index;
      if (index < pawn->Position() && gap < kThreatReach && gap < best) {
        chosen = pawn;
        best = gap;
      }
    }
  }
  return chosen;
}

board::Pawn* GetAIHighestIndexPawn(const std::vector<board::Pawn*>& playerPawns) {
  return Farthest(playerPawns, [](const board::Pawn&) { return true; });
}

board::Pawn* ChooseAIPawn(const std::vector<board::Pawn*>& playerPawns, int DiceNumber,
                          const std::vector<board::Cell*>& path, const std::vector<board::Pawn*>& opponents) {
  if (playerPawns.empty()) {
    return nullptr;
  }
  if (IsSingleMove(playerPawns)) {
    return playerPawns.front();
  }
  // In order of preference; the chain stops at the first that finds a pawn.
  if (board::Pawn* pawn = GetAIPawnToKillOpponent(playerPawns, DiceNumber, path, opponents)) {
    return pawn;
  }
  if (board::Pawn* pawn = DiceNumber == kSix ? GetAIPawnToOpen(playerPawns) : nullptr) {
    return pawn;
  }
  if (board::Pawn* pawn = GetAIPawnToSetWinBox(playerPawns, DiceNumber)) {
    return pawn;
  }
  if (board::Pawn* pawn = GetAIInsucurePawn(playerPawns, path, opponents)) {
    return pawn;
  }
  if (board::Pawn* pawn = GetAIPawnToMoveSafeCell(playerPawns, DiceNumber)) {
    return pawn;
  }
  if (board::Pawn* pawn = GetAIPawnToFollowOpponent(playerPawns, path, opponents)) {
    return pawn;
  }
  return GetAIHighestIndexPawn(playerPawns);
}

}  // namespace ludo
