// SPDX-License-Identifier: MIT
#include "tests/match/rules_checker/RulesChecker.h"

#include <algorithm>
#include <set>

namespace ludo::rules {
namespace {

// Replays the reported events on a board of its own and adds a text for what breaks the rules.
// After Start, a phase leads from Turn to Roll to Move, and a handler checks its event against
// that phase before it changes anything. A Move leaves behind an Aftermath, the bites and the rank
// it owes; Bite and Rank tick these off, and the next Turn, Roll, Move or End reports what is
// still open. Pawns are kept as path indexes counted from their own colour's start, so pawns of
// two colours can be compared only after TrackCell has turned the indexes into shared cells.
constexpr int kTrackCells = 52;
constexpr int kColourSpacing = 13;  // track cells between two colours' start cells
constexpr int kStarOffset = 8;      // a colour's star cell lies this far beyond its start cell
// A full lap would end on index 51, but a colour turns off one cell earlier: the colour starting
// on track cell 0 does not stand on cell 51, right behind its start.
constexpr int kLastTrackIndex = 50;
constexpr int kWinBox = 56;
constexpr int kSixLimit = 3;
constexpr int kPawns = 4;
constexpr int kColours = 4;

std::string Num(int value) {
  return std::to_string(value);
}

// Path indexes 0..50 run over the shared track from the colour's start cell; 51..55 are the colour's own
// home column and 56 its win box, which no other colour enters.
int TrackCell(PinColor colour, int pathIndex) {
  // The yard, the home column and the win box all give -1, so two equal results mean the same cell
  // only when they are not negative.
  if (pathIndex < 0 || pathIndex > kLastTrackIndex)
    return -1;
  // The modulo carries a path past the end of the track: colour value 1 at index 45 gives 13 + 45
  // = 58, which is track cell 6.
  return (kColourSpacing * static_cast<int>(colour) + pathIndex) % kTrackCells;
}

bool SafeTrackCell(int cell) {
  // This gives the start cells 0, 13, 26 and 39 and the star cells 8, 21, 34 and 47. Callers rule
  // out -1 first.
  return cell % kColourSpacing == 0 || cell % kColourSpacing == kStarOffset;
}

// A bitten pawn goes back to its yard in CLASSIC and DICE_TURBO; in the other modes it keeps its place on
// the board at its own start cell, which is safe.
int BittenTo(GameMode mode) {
  return mode == GameMode::CLASSIC || mode == GameMode::DICE_TURBO ? -1 : 0;
}

}  // namespace

void RulesChecker::Report(std::string text) {
  violations_.push_back(std::move(text));
}

// The gate for events outside a match: on false the caller returns at once, before it reads
// current_ or changes the board.
bool RulesChecker::Started(const char* what) {
  if (phase_ == Phase::NotStarted) {
    Report(std::string(what) + " before the match started");
    return false;
  }
  if (phase_ == Phase::Ended) {
    Report(std::string(what) + " after the match ended");
    return false;
  }
  return true;
}

// The result indexes seats_, which is the order of play and not the `pos` value; -1 means the id
// is not seated.
int RulesChecker::FindSeat(const std::string& userId) const {
  for (std::size_t i = 0; i < seats_.size(); ++i) {
    if (seats_[i].record.userId == userId)
      return static_cast<int>(i);
  }
  return -1;
}

bool RulesChecker::Finished(int seat) const {
  const auto& pawns = seats_[static_cast<std::size_t>(seat)].pawns;
  return std::all_of(pawns.begin(), pawns.end(), [](int p) { return p == kWinBox; });
}

// Goes by the pawns and not by the ranks, so a seat that has finished but has no rank yet is no
// longer counted.
int RulesChecker::SeatsPlaying() const {
  int playing = 0;
  for (std::size_t i = 0; i < seats_.size(); ++i)
    playing += Finished(static_cast<int>(i)) ? 0 : 1;
  return playing;
}

std::string RulesChecker::PawnName(PawnRef ref) const {
  return seats_[static_cast<std::size_t>(ref.seat)].record.userId + " pawn " + Num(ref.pawn);
}

// A refused seat list leaves seats_ empty and the phase at NotStarted, so the events that follow
// are reported as coming before the match started.
void RulesChecker::Start(std::vector<SeatRecord> seats, GameMode mode) {
  if (phase_ != Phase::NotStarted) {
    Report("match started twice");
    return;
  }
  mode_ = mode;
  // From here on the place in the list stands for the order of play, so positions with gaps, such
  // as 0 and 2, work like 0 and 1.
  std::sort(seats.begin(), seats.end(), [](const auto& a, const auto& b) { return a.pos < b.pos; });
  std::set<std::string> users;
  std::set<int> colours;
  std::set<int> positions;
  for (const auto& seat : seats) {
    const int colour = static_cast<int>(seat.colour);
    // An insert whose `second` is false has met a value already in the set, which is how repeats
    // are found in the same pass as the range checks.
    if (colour < 0 || colour >= kColours || seat.pos < 0 || seat.pos > 3 ||
        !users.insert(seat.userId).second || !colours.insert(colour).second ||
        !positions.insert(seat.pos).second) {
      Report("seat " + seat.userId + " has a repeated or unknown id, colour or position");
      return;
    }
  }
  if (seats.size() < 2 || seats.size() > 4) {
    Report("a match needs 2 to 4 seats, not " + Num(static_cast<int>(seats.size())));
    return;
  }
  for (auto& record : seats)
    seats_.push_back(Seat{std::move(record)});
  phase_ = Phase::AwaitTurn;
}

// A local turn has no time-out: a human seat waits for its tap on the dice and on a pawn, and a bot plays
// whenever it can, so a turn that ends without its roll or with a movable pawn left unmoved is a fault.
void RulesChecker::CloseRollOrMove() {
  // Before the first turn there is no seat that could owe a roll or a move.
  if (current_ < 0)
    return;
  const std::string& user = seats_[static_cast<std::size_t>(current_)].record.userId;
  // Moved and NoMove are proper ways to end a turn, so they pass without a report.
  if (phase_ == Phase::AwaitRoll) {
    Report(user + "'s turn ended without a roll");
  } else if (phase_ == Phase::AwaitMove) {
    Report("no move by " + user + " for a roll of " + Num(dice_) + " though pawn " +
           Num(MovablePawns().front()) + " could move");
  }
}

// Reports what the last move still owes, then drops the record. Calling it again does nothing, so
// one missing bite is named once even though several handlers start with it.
void RulesChecker::Settle() {
  if (!aftermath_)
    return;
  // The victims were fixed when the move was made; bites reported since then do not change that
  // list.
  for (const PawnRef& victim : aftermath_->victims) {
    if (std::find(aftermath_->bitten.begin(), aftermath_->bitten.end(), victim) == aftermath_->bitten.end())
      Report("bite missing: " + PawnName(victim) + " on track cell " + Num(aftermath_->trackCell));
  }
  if (aftermath_->finisher)
    Report(seats_[static_cast<std::size_t>(*aftermath_->finisher)].record.userId +
           " finished without a rank");
  aftermath_.reset();
}

// The same seat plays again after a six that moved a pawn, a bite or a pawn reaching the win box, unless the
// seat has just finished or it rolled its third six in a row; otherwise the next seat in order of play that
// has not finished.
int RulesChecker::ExpectedTurn() const {
  // No seat has played yet, so the first in order of play begins.
  if (current_ < 0)
    return 0;
  if (!Finished(current_) && sixes_ < kSixLimit && (movedOnSix_ || bit_ || reachedWinBox_))
    return current_;
  const int count = static_cast<int>(seats_.size());
  // The last step comes back to the current seat: with three seats and seat 2 playing, the search
  // tries 0, 1 and then 2. A seat that is the last one unfinished is thus followed by itself.
  for (int step = 1; step <= count; ++step) {
    const int seat = (current_ + step) % count;
    if (!Finished(seat))
      return seat;
  }
  return current_;
}

void RulesChecker::Turn(const std::string& userId) {
  if (!Started("turn"))
    return;
  Settle();
  CloseRollOrMove();
  const int seat = FindSeat(userId);
  if (seat < 0) {
    Report("turn for unknown seat " + userId);
    return;
  }
  if (SeatsPlaying() <= 1)
    Report("turn for " + userId + " with one seat left; the match should have ended");
  // This must come before current_ and the three flags are overwritten below, because it judges
  // the turn that is just ending.
  const int expected = ExpectedTurn();
  const std::string& previous =
      current_ < 0 ? userId : seats_[static_cast<std::size_t>(current_)].record.userId;
  if (seat != expected) {
    if (expected == current_) {
      // One move can earn the turn in several ways; the text names the first that holds, so a six
      // that also bit is called a six.
      const char* reason = movedOnSix_ ? "a six" : bit_ ? "a bite" : "reaching the win box";
      Report("no extra turn for " + previous + " after " + reason);
    } else if (Finished(seat)) {
      Report("turn for " + userId + ", who has finished");
    } else if (seat == current_ && sixes_ >= kSixLimit) {
      Report(userId + " played on after a third six");
    } else if (seat == current_) {
      Report(userId + " got an extra turn without a six, a bite or the win box");
    } else {
      Report("turn went to " + userId + ", expected " +
             seats_[static_cast<std::size_t>(expected)].record.userId);
    }
  }
  // The count of sixes survives only an extra turn that the rules gave. A seat that plays on after
  // its third six starts again from zero.
  if (!(seat == current_ && expected == current_))
    sixes_ = 0;
  // The reported seat takes the turn even if it was the wrong one, so its roll and move are then
  // checked as its own and not reported as out of turn.
  current_ = seat;
  movedOnSix_ = bit_ = reachedWinBox_ = false;
  phase_ = Phase::AwaitRoll;
}

// Reads current_ and dice_, so it is meaningful only once a seat has rolled. The ids come out in
// ascending order.
std::vector<int> RulesChecker::MovablePawns() const {
  std::vector<int> movable;
  const auto& pawns = seats_[static_cast<std::size_t>(current_)].pawns;
  for (int id = 0; id < kPawns; ++id) {
    const int at = pawns[static_cast<std::size_t>(id)];
    // A pawn on 54 can move 2 but not 3, since 56 - 54 = 2. A pawn in the win box has 0 cells
    // left, less than any dice face, so it drops out without a test of its own.
    if (at == -1 ? dice_ == 6 : kWinBox - at >= dice_)
      movable.push_back(id);
  }
  return movable;
}

void RulesChecker::Roll(const std::string& userId, int value) {
  if (!Started("roll"))
    return;
  Settle();
  const int seat = FindSeat(userId);
  if (seat < 0 || seat != current_ || phase_ != Phase::AwaitRoll) {
    Report("seat " + userId + " rolled out of turn");
    return;
  }
  // The phase stays at AwaitRoll after a false face, so the seat still owes a proper roll.
  if (value < 1 || value > 6) {
    Report(userId + " rolled " + Num(value) + ", not a dice face");
    return;
  }
  dice_ = value;
  sixes_ = value == 6 ? sixes_ + 1 : 0;
  // The third six in a row goes straight to NoMove, whatever could move. A six that no pawn can
  // use also ends here, and as movedOnSix_ stays false it earns no extra turn.
  phase_ = sixes_ < kSixLimit && !MovablePawns().empty() ? Phase::AwaitMove : Phase::NoMove;
}

void RulesChecker::Move(const std::string& userId, int pawnId, int from, int to) {
  if (!Started("move"))
    return;
  Settle();
  const int seat = FindSeat(userId);
  // Before the first turn current_ is -1, the same value an unknown id gives, so the unknown id
  // needs its own test.
  if (seat < 0 || seat != current_) {
    Report(userId + " moved out of turn");
    return;
  }
  if (phase_ != Phase::AwaitMove) {
    // NoMove has two causes, told apart by the count of sixes. The last branch takes the phases in
    // which no roll has come yet.
    if (phase_ == Phase::Moved)
      Report(userId + " moved twice for one roll");
    else if (phase_ == Phase::NoMove && sixes_ >= kSixLimit)
      Report(userId + " moved after a third six");
    else if (phase_ == Phase::NoMove)
      Report(userId + " moved though no pawn could move for a roll of " + Num(dice_));
    else
      Report(userId + " moved without a roll");
    return;
  }
  const std::string pawn = "pawn " + Num(pawnId) + " of " + userId;
  if (pawnId < 0 || pawnId >= kPawns) {
    Report(userId + " has no pawn " + Num(pawnId));
    return;
  }
  Seat& mover = seats_[static_cast<std::size_t>(seat)];
  // A reference into the board: the checks below read the old index through it, and the assignment
  // further down stores the new one.
  int& at = mover.pawns[static_cast<std::size_t>(pawnId)];
  // The checks go on from the board's index and not from the reported one. A pawn on 0 reported as
  // going from 2 to 4 on a roll of 4 gets this text alone, as 0 + 4 is right.
  if (from != at)
    Report(pawn + " moved from " + Num(from) + " but stood on " + Num(at));
  // The first fault that fits is the only one named, so the order matters: from 55 a roll of 3
  // reported to 58 is called past the win box, not off its path.
  if (at == kWinBox) {
    Report(pawn + " moved out of the win box");
  } else if (at == -1 && dice_ != 6) {
    Report(pawn + " left the yard on a roll of " + Num(dice_));
  } else if (at + dice_ > kWinBox) {
    Report(pawn + " moved " + Num(dice_) + " from " + Num(at) + ", past the win box");
  } else if (to < 0 || to > kWinBox) {
    Report(pawn + " moved to " + Num(to) + ", off its path");
  } else if (at == -1 && to != 0) {
    Report(pawn + " entered at path index " + Num(to) + ", not at its start cell");
  } else if (at != -1 && to != at + dice_) {
    Report(pawn + " moved " + Num(to - at) + " for a roll of " + Num(dice_));
  }
  // Set after a faulty move too; otherwise the next turn would also report that no move was made.
  phase_ = Phase::Moved;
  // An index off the path cannot be stored, so the pawn stays where it was, and the move earns
  // nothing and owes nothing.
  if (to < 0 || to > kWinBox)
    return;
  at = to;
  movedOnSix_ = dice_ == 6;
  reachedWinBox_ = to == kWinBox;
  const int cell = TrackCell(mover.record.colour, to);
  // The victims are worked out now, while the opponents still stand where the mover met them; Bite
  // changes their indexes later.
  aftermath_ = Aftermath{cell, LoneOpponents(seat, cell), {}, std::nullopt};
  // The extra turn depends on the bites that are due and not on those reported, so a missing bite
  // does not lead to a second text about the turn.
  bit_ = !aftermath_->victims.empty();
  if (Finished(seat))
    aftermath_->finisher = seat;
}

// Nobody is bitten on a safe cell or off the shared track; elsewhere every opponent pawn that is its owner's
// only pawn on the landing cell goes home, while two or more pawns of one owner guard each other.
std::vector<RulesChecker::PawnRef> RulesChecker::LoneOpponents(int mover, int trackCell) const {
  std::vector<PawnRef> victims;
  // The test for -1 is needed because pawns in the yard or a home column give -1 as well; a move
  // into a home column would otherwise match them.
  if (trackCell < 0 || SafeTrackCell(trackCell))
    return victims;
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat) {
    if (seat == mover)
      continue;
    const Seat& owner = seats_[static_cast<std::size_t>(seat)];
    std::vector<PawnRef> there;
    for (int id = 0; id < kPawns; ++id) {
      // The index is converted with the owner's colour: index 14 from start cell 13 and index 1
      // from start cell 26 both give track cell 27.
      if (TrackCell(owner.record.colour, owner.pawns[static_cast<std::size_t>(id)]) == trackCell)
        there.push_back({seat, id});
    }
    if (there.size() == 1)
      victims.push_back(there.front());
  }
  return victims;
}

void RulesChecker::Bite(const std::string& victimUserId, int pawnId, int from, int to) {
  if (!Started("bite"))
    return;
  const int seat = FindSeat(victimUserId);
  if (seat < 0 || pawnId < 0 || pawnId >= kPawns) {
    Report("bite of unknown pawn " + Num(pawnId) + " of " + victimUserId);
    return;
  }
  const PawnRef ref{seat, pawnId};
  // No Aftermath means that no move has been accepted since the last settling, so there is no
  // landing cell to compare with.
  if (!aftermath_) {
    Report("bite of " + PawnName(ref) + " without a move");
    return;
  }
  if (seat == current_) {
    Report(victimUserId + " bit its own pawn " + Num(pawnId));
    return;
  }
  auto& bitten = aftermath_->bitten;
  if (std::find(bitten.begin(), bitten.end(), ref) != bitten.end()) {
    Report(PawnName(ref) + " bitten twice");
    return;
  }
  Seat& owner = seats_[static_cast<std::size_t>(seat)];
  int& at = owner.pawns[static_cast<std::size_t>(pawnId)];
  if (from != at)
    Report(PawnName(ref) + " bitten from " + Num(from) + " but stood on " + Num(at));
  const auto& victims = aftermath_->victims;
  // A pawn that was not due to be bitten gets a text saying why. This has to run before its index
  // is overwritten below.
  if (std::find(victims.begin(), victims.end(), ref) == victims.end()) {
    const int cell = TrackCell(owner.record.colour, at);
    // The sign is tested apart from the cell: a pawn in the yard and a landing in a home column
    // are both -1 and would look like the same place.
    if (cell < 0 || cell != aftermath_->trackCell)
      Report("bite of " + PawnName(ref) + " away from the landing cell");
    else if (SafeTrackCell(cell))
      Report("bite on safe cell: " + PawnName(ref) + " on track cell " + Num(cell));
    else
      Report("bite of " + PawnName(ref) + " on track cell " + Num(cell) + ", guarded by another pawn of " +
             victimUserId);
  }
  // Wrong bites are recorded too, so a repeat is named as a second bite.
  bitten.push_back(ref);
  const int home = BittenTo(mode_);
  if (to != home)
    Report(PawnName(ref) + " bitten to " + Num(to) + ", expected " +
           (home == -1 ? "its yard (-1)" : "its start cell (0)"));
  // The board follows the report; Board() finds where the pawn really is.
  at = to;
}

// Works in any phase. Before a successful Start there are no seats, so the report is about an
// unknown seat and not about the match.
void RulesChecker::Board(const std::string& userId, const std::array<int, 4>& pawns) {
  const int seat = FindSeat(userId);
  if (seat < 0) {
    Report("board shows unknown seat " + userId);
    return;
  }
  auto& known = seats_[static_cast<std::size_t>(seat)].pawns;
  for (int id = 0; id < kPawns; ++id) {
    const auto index = static_cast<std::size_t>(id);
    if (pawns[index] != known[index]) {
      Report("board: " + PawnName({seat, id}) + " stands on " + Num(pawns[index]) + ", reported on " +
             Num(known[index]));
      // Taking over the board's index means a difference is named once and later moves are checked
      // from where the pawn is shown.
      known[index] = pawns[index];
    }
  }
}

void RulesChecker::Rank(const std::string& userId, int rank) {
  if (!Started("rank"))
    return;
  const int seat = FindSeat(userId);
  if (seat < 0) {
    Report("rank for unknown seat " + userId);
    return;
  }
  Seat& ranked = seats_[static_cast<std::size_t>(seat)];
  if (ranked.rank != 0) {
    Report(userId + " ranked twice");
    return;
  }
  // The next finisher's rank is one more than the ranks already given, so the first to finish
  // expects 1.
  int given = 0;
  for (const auto& other : seats_)
    given += other.rank != 0 ? 1 : 0;
  int expected = given + 1;
  if (!Finished(seat)) {
    // Only the seat left playing at the end takes the last rank without finishing.
    if (SeatsPlaying() > 1) {
      Report(userId + " ranked before all its pawns reached the win box");
      return;
    }
    // The last seat's rank does not depend on the count above: with two seats it is 2, even if the
    // finisher's own rank was left out.
    expected = static_cast<int>(seats_.size());
  }
  if (rank != expected)
    Report(userId + " got rank " + Num(rank) + ", expected rank " + Num(expected));
  // A wrong rank is stored as well: it counts as given for the next finisher, and End does not
  // call it missing.
  ranked.rank = rank;
  // Clears the debt only when the ranked seat is the one that finished; a rank for another seat
  // leaves it open.
  if (aftermath_ && aftermath_->finisher == seat)
    aftermath_->finisher.reset();
}

void RulesChecker::End() {
  if (!Started("end"))
    return;
  // The last move and the last turn are checked here because no further Turn will come to do it.
  Settle();
  CloseRollOrMove();
  phase_ = Phase::Ended;
  // One seat may still be playing, as the match is over when a single seat is left.
  if (const int playing = SeatsPlaying(); playing > 1)
    Report("match ended with " + Num(playing) + " seats still playing");
  std::string missing;
  for (const auto& seat : seats_) {
    if (seat.rank == 0)
      missing += (missing.empty() ? "" : ", ") + seat.record.userId;
  }
  if (!missing.empty())
    Report("match ended with ranks missing: " + missing);
}

}  // namespace ludo::rules
