// SPDX-License-Identifier: MIT
// A chosen pawn's walk, its arrival and the bites it makes.
#include <algorithm>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "match/LGameController.h"
#include "match/board/Cell.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "match/rules/MatchRules.h"
#include "match/seats/LPlayerController.h"

namespace ludo {

// --- movement --------------------------------------------------------------------------------------------

void LGameController::SetMovePawnData(const PawnClickData& data) {
  // Index is a place in the seat's Pawns list, valid from 0 to one below its size; an unknown user
  // or an index outside that range ends the call before anything changes.
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr || data.Index < 0 || static_cast<std::size_t>(data.Index) >= seat->Pawns.size()) {
    return;
  }
  board::Pawn* pawn = seat->Pawns[static_cast<std::size_t>(data.Index)].Get();
  if (pawn == nullptr) {
    return;
  }
  Debug("MovePawn::" + seat->UserId() + "::PawnID::" + std::to_string(pawn->ID()) + ":::CurrentPosition::" +
        std::to_string(pawn->Position()) + ":::DiceNumber::" + std::to_string(data.DiceNumber));
  const std::vector<board::Cell*> path = GetPath(seat->HomePosition());
  const int from = pawn->Position();
  // A local table works out the target from the dice, while an online one takes the server's
  // position. From the yard at -1 a dice of 6 gives target 5, which passes the check below, yet
  // MovePawn still brings the pawn out only to position 0.
  const int target = IsLocalGame() ? from + data.DiceNumber : data.ToPos;
  // A pawn never walks backwards or past its win box, whatever the server says.
  if (target <= from || target > ::ludo::TotalPosition || static_cast<std::size_t>(target) >= path.size()) {
    engine::LogError("LGameController::SetMovePawnData: no move from " + std::to_string(from) + " to " +
                     std::to_string(target) + "; dropped");
    return;
  }
  // A pawn in the yard stands on no cell. One on the board is taken off its old cell before it
  // walks, and OnMoveDone puts it on the cell where it arrives.
  if (from != -1) {
    for (board::Cell* cell : path) {
      if (cell->Id() == pawn->CellId()) {
        cell->RemovePinToTile(pawn);
        break;
      }
    }
  }
  // The player's other pawns on the board return to their own scale; those still in the yard, and
  // the one about to move, are left alone.
  for (const engine::Ref<board::Pawn>& other : seat->Pawns) {
    board::Pawn* live = other.Get();
    if (live != nullptr && live != pawn && live->Position() != -1 &&
        live->Transform().localScale.x != live->Scale()) {
      engine::TweenScale(live->Transform(), live->Scale(), 0.1);
    }
  }
  // Coming out of the yard is reported as a move to 0 whatever the target was, which matches the
  // single step MovePawn makes.
  Report({PlayStep::Kind::Move, seat->UserId(), 0, pawn->ID(), from, from == -1 ? 0 : target});
  MovePawn(*seat, *pawn, from + 1, target, path);
}

// Walks one cell per call, with the animation's callback starting the next step. From 7 to 10 it
// is called with 8, 9 and 10; the call with 11 finds the target behind it and hands path[10] to
// OnMoveDone. A pawn from the yard takes one step to path[0] and arrives there at once.
void LGameController::MovePawn(LPlayerController& player, board::Pawn& pawn, int sourcePosition,
                               int targetPosition, const std::vector<board::Cell*>& path) {
  const engine::Color colour = ApplicationManager::GetColor(player.PlayerColor());
  const bool fromYard = pawn.Position() == -1;
  if (!fromYard && targetPosition < sourcePosition) {
    if (static_cast<std::size_t>(targetPosition) < path.size()) {
      OnMoveDone(player, pawn, *path[static_cast<std::size_t>(targetPosition)]);
    }
    return;
  }
  const int step = fromYard ? 0 : sourcePosition;
  if (static_cast<std::size_t>(step) >= path.size()) {
    return;
  }
  board::Cell& cell = *path[static_cast<std::size_t>(step)];
  if (fromYard) {
    PlaySound(AUDIO::OPEN_PAWN);
  }
  // The callback outlives this call, so it holds its own copy of the path and looks up controller,
  // seat, pawn and cell again. If one of them is gone the walk simply stops.
  pawn.Move(cell, moveDelay, !fromYard,
            [self = engine::Ref<LGameController>(this), seat = engine::Ref<LPlayerController>(&player),
             walker = engine::Ref<board::Pawn>(&pawn), square = engine::Ref<board::Cell>(&cell), path, step,
             targetPosition, fromYard, colour] {
              LGameController* alive = self.Get();
              LPlayerController* owner = seat.Get();
              board::Pawn* moved = walker.Get();
              board::Cell* on = square.Get();
              if (alive == nullptr || owner == nullptr || moved == nullptr || on == nullptr) {
                return;
              }
              if (!fromYard) {
                PlaySound(AUDIO::MOVE_PAWN);
              }
              // The position must be stored before the next MovePawn, which reads it to tell a
              // walking pawn from one in the yard.
              moved->SetPosition(step);
              on->Blink(colour);
              moved->SetIsSafe(on->IsSafe());
              alive->Debug("Move On :::" + moved->UserId() + ":::cell::" + std::to_string(on->Id()));
              alive->SortPawnOnBoard(*moved);
              if (fromYard) {
                alive->OnMoveDone(*owner, *moved, *on);
              } else {
                alive->MovePawn(*owner, *moved, step + 1, targetPosition, path);
              }
            });
}

// Settles an arrival in a fixed order: the pawn joins the cell, the board is sorted, a win is
// recorded, and only then are bites looked for. On a local table the next turn is scheduled here
// when nobody is bitten, otherwise by OnBittenPawnHome.
void LGameController::OnMoveDone(LPlayerController& player, board::Pawn& pawn, board::Cell& cell) {
  Debug("OnMoveDone::" + player.UserId() + "::PawnID::" + std::to_string(pawn.ID()) +
        ":::CurrentPosition::" + std::to_string(pawn.Position()));
  cell.AddPinToTile(pawn);
  if (IsLocalGame()) {
    ManageActivePawns(pawn, false);
  }
  SortAllPawnOnBoard();
  if (cell.Type() == CellType::Star) {
    PlaySound(AUDIO::SAFE_PLACE);
  } else if (cell.Type() == CellType::WinBox) {
    PlaySound(AUDIO::PAWN_AT_WIN_BOX);
    IsPlayerPawnInWinBox = true;
    // This has to come before the check of all the player's pawns below, or the last pawn home
    // would not count.
    pawn.SetIsWin(true);
  }
  OnTurboMoveDone(player);
  if (IsLocalGame() &&
      std::all_of(player.Pawns.begin(), player.Pawns.end(), [](const engine::Ref<board::Pawn>& own) {
        return own.Get() != nullptr && own.Get()->IsWin();
      })) {
    if (CurrentTurn) {
      CurrentTurn->IsWin = true;
    }
    // The rank is raised before it is used, so if it stands at 1 the player finishing now is given
    // 2.
    ++GameWinRank;
    SetWinRank({player.UserId(), GameWinRank});
    Report({PlayStep::Kind::Rank, player.UserId(), GameWinRank});
    player.HideTurn();
  }
  const std::vector<board::Pawn*> victims = cell.FindInsecurePawns(player.UserId());
  Debug("FindInsecurePawns Data \n" + PawnsJson(victims));
  if (victims.empty()) {
    if (IsLocalGame()) {
      ScheduleTurn(kPlainMoveDelay);
    }
    return;
  }
  // The next local turn waits for the bitten pawns to be home: until then they still stand where they were
  // bitten and could be offered for a move.
  pendingBites_ += static_cast<int>(victims.size());
  for (board::Pawn* victim : victims) {
    if (IsLocalGame()) {
      // The flag is true for a pawn being sent off its square and false for one that has just been
      // put on a square, as on arrival above.
      ManageActivePawns(*victim, true);
    }
    IsPlayerBite = true;
    BiteBack(*victim);
  }
}

// Counts one bitten pawn as dealt with. With two victims the first call takes the count from 2 to
// 1 and the second to 0, and only that one schedules the local turn. The test for a positive count
// comes first, so an extra call neither goes below zero nor schedules a turn.
void LGameController::OnBittenPawnHome() {
  if (pendingBites_ > 0 && --pendingBites_ == 0 && IsLocalGame()) {
    ScheduleTurn(kPlainMoveDelay);
  }
}

void LGameController::BiteBack(board::Pawn& victim) {
  LPlayerController* owner = GetPlayer(victim.UserId());
  board::HomePanel* home = owner != nullptr ? GetHomePanel(owner->HomePosition()) : nullptr;
  // Bites happen only on the track beyond a start cell; anything else is no walk back.
  if (home == nullptr || victim.Position() < 1) {
    // No walk takes place, but the victim was already counted in OnMoveDone, so it must be counted
    // off here or the local turn would never come.
    OnBittenPawnHome();
    return;
  }
  // In these two modes a bitten pawn goes back to the yard, reported as -1; in the others it
  // returns to its start cell, reported as 0.
  const bool backToYard =
      tableInfo.gameMode == GameMode::CLASSIC || tableInfo.gameMode == GameMode::DICE_TURBO;
  // Reported before the walk back begins, while the victim's position is still the one where it
  // was bitten.
  Report({PlayStep::Kind::Bite, victim.UserId(), 0, victim.ID(), victim.Position(), backToYard ? -1 : 0});
  const std::vector<board::Cell*> path = home->GetPath();
  const engine::ui::RectTransform* spot = home->GetPawnPosition(victim.ID());
  // Without a yard spot for this pawn, its present place on screen serves as the destination.
  const engine::Vector3 yard = spot != nullptr ? spot->Position() : victim.Transform().Position();
  owner->BitePawn(victim, path, yard, biteDelay,
                  [self = engine::Ref<LGameController>(this), pawn = engine::Ref<board::Pawn>(&victim),
                   door = path.empty() ? engine::Ref<board::Cell>() : engine::Ref<board::Cell>(path.front()),
                   yard, backToYard] {
                    LGameController* alive = self.Get();
                    board::Pawn* bitten = pawn.Get();
                    board::Cell* start = door.Get();
                    if (alive == nullptr) {
                      return;
                    }
                    if (bitten == nullptr || (!backToYard && start == nullptr)) {
                      alive->OnBittenPawnHome();
                      return;
                    }
                    if (backToYard) {
                      // The pawn waits at the end of its walk, then glides to the yard. The bite
                      // is counted off only when that glide completes, even if the pawn has gone
                      // by then.
                      engine::TweenMove(bitten->Transform(), yard, kToYardSeconds)
                          .SetDelay(kDoorWait)
                          .OnComplete([self, pawn] {
                            if (board::Pawn* home = pawn.Get()) {
                              home->SetAsDefault();
                            }
                            if (LGameController* controller = self.Get()) {
                              controller->OnBittenPawnHome();
                            }
                          });
                      return;
                    }
                    // Position, cell id, sort index and safety are set before the pawn joins the
                    // start cell and the board is sorted, so both work with its new place. The
                    // count drops last, so a local turn is scheduled only once the pawn stands
                    // there.
                    bitten->SetPosition(0);
                    bitten->SetCellId(start->Id());
                    bitten->SetSortIndexOnBoard(start->SortIndex());
                    bitten->SetIsSafe(true);
                    start->AddPinToTile(*bitten);
                    alive->SortAllPawnOnBoard();
                    if (alive->IsLocalGame()) {
                      alive->ManageActivePawns(*bitten, false);
                    }
                    alive->OnBittenPawnHome();
                  });
}

}  // namespace ludo
