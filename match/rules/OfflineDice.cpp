// SPDX-License-Identifier: MIT
#include "match/rules/OfflineDice.h"

#include <algorithm>
#include <span>

#include "engine/base/Log.h"
#include "engine/json/Codec.h"

namespace ludo {
namespace {

// Repeats are weights; the order is the draw's order.
constexpr int kOpenList[] = {6, 6, 4, 6, 5, 6, 6, 1, 6, 2, 3, 6};
constexpr int kListA[] = {6, 4, 6, 5, 6, 1, 6, 2, 3, 6};
constexpr int kListB[] = {1, 6, 2, 4, 6, 5, 3, 6};
constexpr int kListC[] = {2, 6, 5, 1, 4, 6, 3};
constexpr int kListD[] = {1, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5};
// Six rates (percent) up to which lists A, B and C apply; above the last, list D.
constexpr int kSixRateThresholds[] = {0, 5, 15};
// Rolls without a six in the yard after which the open list applies.
constexpr int kOpenAfterNon6 = 3;
constexpr int kPawnCount = 4;

bool OnBoard(const PawnView& pawn) {
  return pawn.Position >= 0 && !pawn.IsWin;
}

// 100 * unfinished board pawns / unfinished pawns; 0 for no seat or a seat with every pawn finished.
int BoardShare(std::span<const PawnView> pawns) {
  if (pawns.empty()) {
    return 0;
  }
  int onBoard = 0;
  int finished = 0;
  for (const PawnView& pawn : pawns) {
    onBoard += OnBoard(pawn) ? 1 : 0;
    finished += pawn.IsWin ? 1 : 0;
  }
  const int unfinished = kPawnCount - finished;
  return unfinished == 0 ? 0 : 100 * onBoard / unfinished;
}

std::span<const int> YardList(const DiceInfoData& record) {
  if (record.LastNon6Turn >= kOpenAfterNon6) {
    return kOpenList;
  }
  return kListA;
}

std::span<const int> BoardList(const DiceInfoData& record) {
  const int sixRate = 100 * record.SixCount / record.TurnCount;
  if (sixRate <= kSixRateThresholds[0]) {
    return kListA;
  }
  if (sixRate <= kSixRateThresholds[1]) {
    return kListB;
  }
  if (sixRate <= kSixRateThresholds[2]) {
    return kListC;
  }
  return kListD;
}

}  // namespace

OfflineDiceGenerator::OfflineDiceGenerator(std::uint32_t seed) : random_(seed) {}

int OfflineDiceGenerator::GetDiceValue(const std::string& UserId, std::span<const PawnView> pawns) {
  auto found = std::find_if(TurnSixCountList.begin(), TurnSixCountList.end(),
                            [&UserId](const DiceInfoData& entry) { return entry.UserId == UserId; });
  DiceInfoData fresh{UserId};
  DiceInfoData& record = found == TurnSixCountList.end() ? fresh : *found;
  record.TurnCount += 1;

  const bool inYard = BoardShare(pawns) == 0;
  const std::span<const int> list = inYard ? YardList(record) : BoardList(record);
  std::vector<int> numbers(list.begin(), list.end());
  if (!pawns.empty()) {
    numbers = GetUnMergeDiceNumber(std::move(numbers), pawns);
  }
  // When the gaps cover every face, the roll is drawn from the list as it was before the filter.
  std::span<const int> draw = numbers.empty() ? list : std::span<const int>(numbers);
  std::uniform_int_distribution<std::size_t> pick(0, draw.size() - 1);
  const int value = draw[pick(random_)];

  if (value == 6) {
    record.SixCount += 1;
    record.LastNon6Turn = 0;
  } else if (inYard) {
    record.LastNon6Turn += 1;
  }
  if (found == TurnSixCountList.end()) {
    TurnSixCountList.push_back(std::move(fresh));
  }
  return value;
}

std::vector<int> OfflineDiceGenerator::GetUnMergeDiceNumber(std::vector<int> Numbers,
                                                            std::span<const PawnView> pawns) const {
  std::vector<const PawnView*> board;
  for (const PawnView& pawn : pawns) {
    if (OnBoard(pawn)) {
      board.push_back(&pawn);
    }
  }
  if (board.size() >= 2) {
    std::stable_sort(board.begin(), board.end(), [](const PawnView* left, const PawnView* right) {
      return left->Position < right->Position;
    });
    for (const PawnView* back : board) {
      for (const PawnView* front : board) {
        // A front pawn on a safe cell may be joined; pawns on one cell make no gap.
        if (front->Position > back->Position && !front->IsSafe) {
          std::erase(Numbers, front->Position - back->Position);
        }
      }
    }
  }
  engine::LogInfo("UnMerged Numbers Is::::::" + engine::json::Write(Numbers));
  return Numbers;
}

}  // namespace ludo
