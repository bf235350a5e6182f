// SPDX-License-Identifier: MIT
#include "match/MatchLayout.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ludo::layout {

// Works out a table's layout as lists of indexes, touching no scene object and keeping no state
// between calls. Two functions choose the seats and anchors in use; the other two rotate an order
// so that a chosen position or colour leads.
std::vector<int> GameSeats(int MaxPlayer, GameMode gameMode) {
  // The clamp turns a negative count into an empty list and 7 into four seats.
  std::vector<int> seats(static_cast<std::size_t>(std::clamp(MaxPlayer, 0, kCornerCount)));
  std::iota(seats.begin(), seats.end(), 0);
  if (gameMode == GameMode::TOURNAMENT && !seats.empty())
    seats.front() = kSoloSeat;
  return seats;
}

std::vector<int> CornerAnchors(int MaxPlayer, GameMode gameMode) {
  std::vector<int> corners;
  for (int corner = 0; corner < kCornerCount; ++corner) {
    const bool used =
        MaxPlayer == 4 || (MaxPlayer == 3 && corner <= 2) || (MaxPlayer == 2 && corner % 2 == 0);
    if (used)
      corners.push_back(corner);
  }
  if (gameMode == GameMode::TOURNAMENT && !corners.empty())
    corners.front() = kSoloSeat;
  return corners;
}

std::vector<int> SeatsFromPosition(const std::vector<int>& positions, int DefaultPosition) {
  std::vector<int> order(positions.size());
  std::iota(order.begin(), order.end(), 0);
  // Seats below the default position sort after the others: the order wraps round from the default.
  const auto key = [&](int seat) {
    const int position = positions[static_cast<std::size_t>(seat)];
    // False sorts before true: positions 0, 1, 2, 3 with default 2 give seats 2, 3, 0, 1.
    return std::pair(position < DefaultPosition, position);
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  return order;
}

std::vector<int> GetBoardColorOrder(int ColorIndex) {
  std::vector<int> colours(kCornerCount);
  std::iota(colours.begin(), colours.end(), 0);
  // Stable, so both groups stay ascending: ColorIndex 1 gives 1, 2, 3, 0.
  std::stable_partition(colours.begin(), colours.end(), [&](int colour) { return colour >= ColorIndex; });
  return colours;
}

}  // namespace ludo::layout
