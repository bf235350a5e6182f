// SPDX-License-Identifier: MIT
// A second, independent reading of the local Ludo rules (pass-and-play and versus-computer), used by tests
// to check what a local match does. It shares no code with match/: it keeps its own board and finds the
// match's faults by comparing what the match reports with what the rules allow. The mode changes one rule:
// where a bitten pawn goes (its yard in CLASSIC and DICE_TURBO, its own start cell in every other mode).
//
// Observation contract: the match reports, in the order they happen,
//   Start(seats, mode)
//                  once, before the first turn: every seat's UserId, colour and order of play (`Pos`), and
//                  the table's mode.
//   Turn(u)        when a seat's turn begins (`SetPlayerTurn`), extra turns included.
//   Roll(u, v)     when the seat's roll is applied (`OnPlayerDiceRolled`), v = the dice face 1..6.
//   Move(u, p, from, to)
//                  when a pawn's move is committed, with its path indexes before and after the whole
//                  move (-1 = yard, 0 = start cell, 56 = win box); one report per roll.
//   Bite(u, p, from, to)
//                  for every pawn bitten by that move, with the path index it stood on and the one it goes
//                  to (-1 the yard, 0 its start cell); after the Move, before the next Turn or End.
//   Rank(u, r)     when a seat gets a rank: the finisher right after the move that took its fourth pawn
//                  into the win box, and the seat left without one (rank = number of seats) before End.
//   End()          when the match ends (the result list is made).
//   Board(u, pawns) whenever the test reads the board while play is settled (at a Turn): the path index of
//                  each of the seat's pawns, by pawn id, as the board shows them.
// Bites and the finisher's rank of one move may come in either order. Everything a move leads to is
// settled when the next Turn, Roll, Move or End arrives.
//
// Each broken rule adds one readable text to Violations(), naming the seat by its UserId. The board
// follows what the match reported (a wrong landing cell is named once, later checks use where the pawn
// really is), so one fault does not flood the list. Bot seats follow the same rules as people, so the
// checker does not need to know which seats are bots.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"

namespace ludo::rules {

struct SeatRecord {
  std::string userId;
  PinColor colour = PinColor::red;
  int pos = 0;  // server seat 0..3: the order of play
};

class RulesChecker {
 public:
  void Start(std::vector<SeatRecord> seats, GameMode mode = GameMode::CLASSIC);
  void Turn(const std::string& userId);
  void Roll(const std::string& userId, int value);
  void Move(const std::string& userId, int pawnId, int from, int to);
  void Bite(const std::string& victimUserId, int pawnId, int from, int to);
  void Rank(const std::string& userId, int rank);
  void End();
  void Board(const std::string& userId, const std::array<int, 4>& pawns);

  const std::vector<std::string>& Violations() const { return violations_; }

 private:
  enum class Phase { NotStarted, AwaitTurn, AwaitRoll, AwaitMove, Moved, NoMove, Ended };

  struct Seat {
    SeatRecord record;
    std::array<int, 4> pawns{-1, -1, -1, -1};
    int rank = 0;  // 0: none yet
  };

  struct PawnRef {
    int seat;
    int pawn;
    bool operator==(const PawnRef&) const = default;
  };

  // What the last move still owes before play goes on.
  struct Aftermath {
    int trackCell;  // the landing cell on the shared track, -1 in a home column or the win box
    std::vector<PawnRef> victims;
    std::vector<PawnRef> bitten;
    std::optional<int> finisher;
  };

  bool Started(const char* what);
  void Settle();
  void CloseRollOrMove();
  int FindSeat(const std::string& userId) const;
  bool Finished(int seat) const;
  int SeatsPlaying() const;
  int ExpectedTurn() const;
  std::vector<int> MovablePawns() const;
  std::vector<PawnRef> LoneOpponents(int mover, int trackCell) const;
  std::string PawnName(PawnRef ref) const;
  void Report(std::string text);

  std::vector<Seat> seats_;  // by order of play
  GameMode mode_ = GameMode::CLASSIC;
  Phase phase_ = Phase::NotStarted;
  int current_ = -1;
  int dice_ = 0;
  int sixes_ = 0;  // sixes in a row of the seat now playing, across its extra turns
  bool movedOnSix_ = false;
  bool bit_ = false;
  bool reachedWinBox_ = false;
  std::optional<Aftermath> aftermath_;
  std::vector<std::string> violations_;
};

}  // namespace ludo::rules
