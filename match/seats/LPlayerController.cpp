// SPDX-License-Identifier: MIT
#include "match/seats/LPlayerController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "match/board/Cell.h"
#include "match/board/Pawn.h"
#include "match/dice/ActionTimeController.h"
#include "match/dice/DiceController.h"
#include "match/dice/HandIcon.h"

namespace ludo {
namespace {

using Path = std::vector<engine::Ref<board::Cell>>;

// A bite's walk back from path[from] to path[0], cell by cell at an even pace, `seconds` in all, then `done`.
// The place follows the clock, not one cell a frame, so a long walk still takes its time and no more. It
// ends quietly when the pawn or a cell is gone.
engine::Routine WalkBack(engine::Ref<board::Pawn> pawn, std::shared_ptr<const Path> path, int from,
                         float seconds, std::function<void()> done) {
  const engine::Clock& clock = engine::App::Current().Clock();
  const double start = clock.Time();
  while (true) {
    board::Pawn* alive = pawn.Get();
    if (alive == nullptr) {
      co_return;
    }
    // The share of the time gone by, capped at 1 for a late frame. With no time to spend it is 1
    // at once, so the pawn lands on path[0] in the first pass.
    const double shareDone = seconds > 0 ? std::min(1.0, (clock.Time() - start) / seconds) : 1.0;
    // Falls from `from` to 0. From 4 with 40% of the time gone, `at` is 2.4: the pawn stands
    // between cells 2 and 3, 0.4 of the way from 2 towards 3.
    const double at = static_cast<double>(from) * (1 - shareDone);
    const int lower = static_cast<int>(std::floor(at));
    const board::Cell* near = (*path)[static_cast<std::size_t>(lower)].Get();
    // At the start `lower` equals `from`; the min keeps the second cell from lying past the pawn's
    // own.
    const board::Cell* far = (*path)[static_cast<std::size_t>(std::min(lower + 1, from))].Get();
    if (near == nullptr || far == nullptr) {
      co_return;
    }
    alive->Transform().SetPosition(engine::Lerp(near->Transform().Position(), far->Transform().Position(),
                                                static_cast<float>(at - lower)));
    // Tested after the move, so `done` finds the pawn exactly on path[0].
    if (shareDone >= 1) {
      RunAction(done);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace

void LPlayerController::LogOperation(std::string_view operation) const {
  engine::LogInfo(Owner().Name() + "::" + std::string(operation));
}

void LPlayerController::SetAsEmptySeat() {
  LogOperation("SetAsEmptySeat");
  LPlayerBaseController::SetAsEmptySeat();
}

void LPlayerController::SetAsTakeSeat(bool IsDefault) {
  // The flag only silences the log line; the seat changes in the same way.
  if (!IsDefault) {
    LogOperation("SetAsTakeSeat");
  }
  LPlayerBaseController::SetAsTakeSeat(IsDefault);
}

void LPlayerController::SetAsDefault() {
  LogOperation("SetAsDefault");
  LPlayerBaseController::SetAsDefault();
}

// Besides showing the panels this ends a running turn and resets pawns and dice, so it is no mere
// redraw.
void LPlayerController::SetAsActive() {
  LogOperation("SetAsActive");
  LPlayerBaseController::SetAsActive();
  ResetComponent();
}

void LPlayerController::SetAsSittingOut(bool value) {
  LogOperation("SetAsSittingOut");
  LPlayerBaseController::SetAsSittingOut(value);
}

// Clears what belongs to play and leaves the player's name, coins and user id alone; ResetData
// forgets those.
void LPlayerController::ResetComponent() {
  LogOperation("ResetComponent");
  HideTurn();
  ResetSkipTurnOption();
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    if (board::Pawn* alive = pawn.Get()) {
      alive->Reset();
    }
  }
  if (DiceController* dice = diceController.Get()) {
    dice->Reset(true);
  }
}

// SetAsActive resets the seat before the new values are written, so calling this in the middle of
// a game also resets the pawns and ends the turn.
void LPlayerController::SetData(const LPlayerData& data) {
  LogOperation("SetData");
  SetAsActive();
  LPlayerBaseController::SetData(data);
}

void LPlayerController::SetHand(bool active) {
  if (HandIcon* hand = handIcon.Get()) {
    hand->SetActive(active);
  }
}

void LPlayerController::ArmDice(int DiceNumber, bool IsBotPlayer, bool IsAllowToRoll) {
  if (DiceController* dice = diceController.Get()) {
    dice->Init(DiceNumber, engine::BindWeak(this, &LPlayerController::OnRolled), IsBotPlayer, IsAllowToRoll);
  }
}

// HideTurn has to come first, or it would hide the hand and ring raised below. Other players'
// seats get the ring only: their hand stays hidden and their dice are not armed.
void LPlayerController::SetTurn(int DiceNumber, float ActionTime, float RemainingTime,
                                std::function<void()> OnTimeOut, std::function<void(DiceRollData)> OnRollDice,
                                bool IsAllowToRoll) {
  LogOperation("SetTurn");
  HideTurn();
  // Both callbacks are in place before the dice and ring start, because OnRolled and OnTurnTimeOut
  // read them from the fields.
  onRollDice_ = std::move(OnRollDice);
  onTimeOut_ = std::move(OnTimeOut);
  if (IsMine()) {
    SetHand(true);
    ArmDice(DiceNumber, false, IsAllowToRoll);
  }
  SetActionTimeLayerIsActive(true);
  if (ActionTimeController* ring = Ring()) {
    ring->OnStartActionTime(engine::BindWeak(this, &LPlayerController::PlayWarning),
                            engine::BindWeak(this, &LPlayerController::OnTurnTimeOut), ActionTime,
                            RemainingTime);
  }
}

// Locks the dice and removes the pointer so that the player cannot roll after the time is up.
void LPlayerController::OnTurnTimeOut() {
  RunAction(onTimeOut_);
  if (DiceController* dice = diceController.Get()) {
    dice->SetIsInteractable(false);
  }
  SetHand(false);
}

void LPlayerController::SetTurn(int DiceNumber, std::function<void(DiceRollData)> OnRollDice) {
  LogOperation("SetTurn");
  HideTurn();
  onRollDice_ = std::move(OnRollDice);
  if (engine::ui::RectTransform* panel = LocalTurnPanel.Get()) {
    panel->Owner().SetActive(true);
    // Loops without end, so the handle is kept for HideTurn to kill it.
    pulse_ = engine::TweenScale(*panel, kLocalTurnPulseScale, kLocalTurnPulseSeconds)
                 .SetEase(engine::Ease::OutBack)
                 .SetLoops(-1, engine::LoopType::Restart);
  }
  if (!IsBot()) {
    SetHand(true);
  }
  ArmDice(DiceNumber, IsBot(), true);
  // A bot rolls after a delay through the same click handler as a person, so its value also
  // arrives through OnRolled. The dice must be armed before that.
  if (IsBot()) {
    Invoke(kAutoDiceRoll, kBotRollDelay, engine::BindWeak(this, &LPlayerController::AutoDiceRoll));
  }
}

void LPlayerController::AutoDiceRoll() {
  if (DiceController* dice = diceController.Get()) {
    dice->OnClickDiceButton();
  }
}

void LPlayerController::OnRolled(int value) {
  SetHand(false);
  DiceRollData data;
  data.UserId = UserId();
  data.Pos = Position();
  data.DiceNumber = value;
  // Runs a copy: the report may start the seat's next turn, which assigns `onRollDice_` while the
  // function is still running.
  if (std::function<void(DiceRollData)> report = onRollDice_) {
    report(data);
  }
}

// Also runs at the start of new turns and in ResetComponent, so it must work when no turn is
// showing.
void LPlayerController::HideTurn() {
  LogOperation("HideTurn");
  SetHand(false);
  if (HandIcon* turbo = TurboHandIcon.Get()) {
    turbo->SetActive(false);
  }
  // The pulse is killed before the scale goes back to 1; a live tween would overwrite it on its
  // next step.
  pulse_.Kill();
  if (engine::ui::RectTransform* panel = LocalTurnPanel.Get()) {
    panel->localScale = {1, 1, 1};
    panel->Owner().SetActive(false);
  }
  SetActionTimeLayerIsActive(false);
}

// A countdown without a hand or armed dice. Only a new joiner is given the face `DiceNumber`; for
// others the dice stay as they are.
void LPlayerController::SetDiceTimer(int DiceNumber, bool IsNewJoiner, float ActionTime, float RemainingTime,
                                     std::function<void()> OnTimeOut) {
  LogOperation("SetDiceTimer");
  HideTurn();
  SetActionTimeLayerIsActive(true);
  if (DiceController* dice = diceController.Get(); dice != nullptr && IsNewJoiner) {
    dice->SetDiceSprite(DiceNumber);
  }
  onTimeOut_ = std::move(OnTimeOut);
  if (ActionTimeController* ring = Ring()) {
    ring->OnStartActionTime(engine::BindWeak(this, &LPlayerController::PlayWarning),
                            engine::BindWeak(this, &LPlayerController::OnPickTimeOut), ActionTime,
                            RemainingTime);
  }
}

// Only reports: SetDiceTimer armed no dice and showed no hand, so there is nothing to lock.
void LPlayerController::OnPickTimeOut() {
  RunAction(onTimeOut_);
}

void LPlayerController::ResetPawn() {
  LogOperation("ResetPawn");
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    if (board::Pawn* alive = pawn.Get()) {
      alive->SetAsDefault();
    }
  }
}

// `biteDelay` is the length of the whole walk, not a wait before it: from position 10 with 0.5 s
// the pawn passes 20 cells a second. The walk stops at path[0]; anything beyond that is up to
// `OnPawnAtDoorPosition`.
void LPlayerController::BitePawn(board::Pawn& pawn, const std::vector<board::Cell*>& path,
                                 engine::Vector3 /*HomePosition*/, float biteDelay,
                                 std::function<void()> OnPawnAtDoorPosition) {
  LogOperation("BitePawn");
  const int position = pawn.Position();
  // Needs at least one cell to walk back over: on a path of 50 cells, positions 1 to 49 pass.
  // Otherwise it returns with no sound, movement or callback.
  if (position < 1 || static_cast<std::size_t>(position) >= path.size()) {
    engine::LogWarning("BitePawn: pawn " + std::to_string(pawn.ID()) + " at " + std::to_string(position) +
                       " is not on a path of " + std::to_string(path.size()) + " cells");
    return;
  }
  PlaySound(AUDIO::BITE_PAWN);
  // The walk lasts many frames, so it gets its own list of Refs; the caller's vector may be gone
  // by then, and a destroyed cell can be noticed.
  auto cells = std::make_shared<Path>();
  for (board::Cell* cell : path) {
    cells->emplace_back(cell);
  }
  // The pawn leaves its cell's list before walking, so the cell no longer counts it while it is on
  // its way.
  if (board::Cell* from = (*cells)[static_cast<std::size_t>(position)].Get()) {
    from->RemovePinToTile(&pawn);
  }
  engine::TweenScale(pawn.Transform(), kBiteScale, kBiteScaleSeconds);
  StartRoutine(WalkBack(engine::Ref<board::Pawn>(&pawn), std::move(cells), position, biteDelay,
                        std::move(OnPawnAtDoorPosition)));
}

}  // namespace ludo
