// SPDX-License-Identifier: MIT
// The table's layout rules as plain data, for the match controller: which scene seats and corner anchors a
// match uses, which seat takes which corner, and which colour each corner has.
//
// Seats carry two numbers: `Position`, the server seat 0..3 (order of play), and `HomePosition`, the board
// corner 0..3. Corner 0 is the own corner: it has the table's colour and, outside tournaments, the own seat.
#pragma once

#include <vector>

#include "core/Enums.h"

namespace ludo::layout {

// The scene's five seats and anchors: corners 0..3, then the solo one of tournament play.
inline constexpr int kCornerCount = 4;
inline constexpr int kSoloSeat = 4;

// Indexes into the scene's seats (`Players`) of the match's seats (`GamePlayers`): the first `MaxPlayer`;
// in TOURNAMENT the solo seat stands in for the first.
std::vector<int> GameSeats(int MaxPlayer, GameMode gameMode);

// Indexes into the scene's anchors (`PlayerPositions`) of the corners in use (`PlayerPositionTransform`),
// for scene corner k with `PositionIndex` k: 4 players every corner, 3 players corners 0, 1 and 2, 2 players
// the diagonal pair 0 and 2, any other count none. In TOURNAMENT the solo anchor stands in for the first.
std::vector<int> CornerAnchors(int MaxPlayer, GameMode gameMode);

// The seats (indexes into `positions`, the seats' `Position` values) in corner order: the k-th takes corner
// k. Seats at `DefaultPosition` or above come first, then those below, each in ascending `Position`; equal
// positions keep their order. With the own seat's position the own seat takes corner 0.
std::vector<int> SeatsFromPosition(const std::vector<int>& positions, int DefaultPosition);

// The `PinColor` value of each corner 0..3: the colours from `ColorIndex` up, then those below it, so the
// table's colour is corner 0's.
std::vector<int> GetBoardColorOrder(int ColorIndex);

}  // namespace ludo::layout
