// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "match/MatchLayout.h"

namespace ludo::layout {
namespace {

using Ints = std::vector<int>;

// The seats' positions after the table is first laid out: seat i at position i.
const Ints kSeatPositions = {0, 1, 2, 3};

// The corner each position takes with the own seat first.
Ints CornerOfPosition(int ownPosition) {
  const Ints order = SeatsFromPosition(kSeatPositions, ownPosition);
  Ints corners(order.size());
  for (std::size_t corner = 0; corner < order.size(); ++corner)
    corners[static_cast<std::size_t>(kSeatPositions[static_cast<std::size_t>(order[corner])])] =
        static_cast<int>(corner);
  return corners;
}

TEST(MatchLayoutTest, CornerColoursRunFromTheTablesColour) {
  const struct {
    PinColor table;
    Ints corners;
  } cases[] = {{PinColor::red, {0, 1, 2, 3}},
               {PinColor::green, {1, 2, 3, 0}},
               {PinColor::yellow, {2, 3, 0, 1}},
               {PinColor::blue, {3, 0, 1, 2}}};
  for (const auto& c : cases)
    EXPECT_EQ(GetBoardColorOrder(static_cast<int>(c.table)), c.corners) << static_cast<int>(c.table);
  // A colour out of range still colours every corner once.
  EXPECT_EQ(GetBoardColorOrder(7), (Ints{0, 1, 2, 3}));
  EXPECT_EQ(GetBoardColorOrder(-1), (Ints{0, 1, 2, 3}));
}

TEST(MatchLayoutTest, TheOwnSeatTakesCornerZeroAndTheOthersFollowInSeatOrder) {
  const struct {
    int own;
    Ints cornerOfPosition;
  } cases[] = {{0, {0, 1, 2, 3}}, {1, {3, 0, 1, 2}}, {2, {2, 3, 0, 1}}, {3, {1, 2, 3, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(CornerOfPosition(c.own), c.cornerOfPosition) << "own seat " << c.own;
  EXPECT_EQ(SeatsFromPosition(kSeatPositions, 3), (Ints{3, 0, 1, 2}));
}

// Two-player tables use seats 0 and 2, three-player tables seats 0 to 2. Whatever the own seat and colour,
// the own seat sits at corner 0 in the table's colour and every seat has its own corner and colour.
TEST(MatchLayoutTest, EverySeatOfATableGetsItsCornerAndColour) {
  const struct {
    int players;
    Ints seats;
  } tables[] = {{2, {0, 2}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}};
  for (const auto& table : tables) {
    for (const int own : table.seats) {
      const Ints corners = CornerOfPosition(own);
      for (int colour = 0; colour < kCornerCount; ++colour) {
        const Ints colours = GetBoardColorOrder(colour);
        std::vector<bool> taken(kCornerCount, false);
        for (const int seat : table.seats) {
          const int corner = corners[static_cast<std::size_t>(seat)];
          EXPECT_FALSE(taken[static_cast<std::size_t>(corner)]);
          taken[static_cast<std::size_t>(corner)] = true;
          // Seats keep their play order clockwise from the own corner.
          EXPECT_EQ(corner, (seat - own + kCornerCount) % kCornerCount);
          EXPECT_EQ(colours[static_cast<std::size_t>(corner)], (colour + corner) % kCornerCount);
        }
        EXPECT_EQ(colours[static_cast<std::size_t>(corners[static_cast<std::size_t>(own)])], colour)
            << table.players << " players, own seat " << own << ", colour " << colour;
      }
    }
  }
  // Two players sit diagonally: the own seat 2 at corner 0, seat 0 across the board.
  EXPECT_EQ(CornerOfPosition(2)[0], 2);
  // Own seat 3 at a red table is red; seat 0 next to it is green.
  EXPECT_EQ(
      GetBoardColorOrder(static_cast<int>(PinColor::red))[static_cast<std::size_t>(CornerOfPosition(3)[3])],
      static_cast<int>(PinColor::red));
  EXPECT_EQ(
      GetBoardColorOrder(static_cast<int>(PinColor::red))[static_cast<std::size_t>(CornerOfPosition(3)[0])],
      static_cast<int>(PinColor::green));
}

TEST(MatchLayoutTest, SeatOrderIsStableAndWrapsRoundTheDefault) {
  // Unplaced seats (-1) and a repeated position: the seat earlier in the list stays first.
  EXPECT_EQ(SeatsFromPosition({-1, 2, 0, 2}, 2), (Ints{1, 3, 0, 2}));
  EXPECT_EQ(SeatsFromPosition({3, 1, 2, 0}, 0), (Ints{3, 1, 2, 0}));
  EXPECT_EQ(SeatsFromPosition({3, 1, 2, 0}, 2), (Ints{2, 0, 3, 1}));
  EXPECT_TRUE(SeatsFromPosition({}, 1).empty());
}

TEST(MatchLayoutTest, SeatsAndCornersForEachPlayerCount) {
  const struct {
    int players;
    GameMode mode;
    Ints seats;
    Ints corners;
  } cases[] = {{4, GameMode::CLASSIC, {0, 1, 2, 3}, {0, 1, 2, 3}},
               {3, GameMode::TURBO, {0, 1, 2}, {0, 1, 2}},
               {2, GameMode::QUICK, {0, 1}, {0, 2}},
               {4, GameMode::TOURNAMENT, {kSoloSeat, 1, 2, 3}, {kSoloSeat, 1, 2, 3}},
               {2, GameMode::TOURNAMENT, {kSoloSeat, 1}, {kSoloSeat, 2}},
               {5, GameMode::CLASSIC, {0, 1, 2, 3}, {}},
               {0, GameMode::TOURNAMENT, {}, {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameSeats(c.players, c.mode), c.seats)
        << c.players << " players, mode " << static_cast<int>(c.mode);
    EXPECT_EQ(CornerAnchors(c.players, c.mode), c.corners)
        << c.players << " players, mode " << static_cast<int>(c.mode);
  }
}

// A tournament match never turns the own seat to corner 0: laid out from seat 0, the solo seat takes the
// solo anchor and the corner seats 1 to 3 their own corners.
TEST(MatchLayoutTest, ATournamentKeepsTheSoloSeatOnItsOwnAnchor) {
  const Ints seats = GameSeats(4, GameMode::TOURNAMENT);
  const Ints anchors = CornerAnchors(4, GameMode::TOURNAMENT);
  const Ints order = SeatsFromPosition(kSeatPositions, 0);
  ASSERT_EQ(order.size(), anchors.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    EXPECT_EQ(seats[static_cast<std::size_t>(order[k])], anchors[k]) << "corner " << k;
}

}  // namespace
}  // namespace ludo::layout
