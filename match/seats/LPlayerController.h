// SPDX-License-Identifier: MIT
// The seat that runs turns (LPlayerBaseController.h has the seat's widgets and data).
//
//   idle -> turn shown (SetTurn, online or local) -> rolled (the roll is reported) -> optionally the
//   pawn-choice timer (SetDiceTimer) -> HideTurn
//
// Every SetTurn and SetDiceTimer begins with HideTurn, so a new turn replaces the old one. A bot's local
// turn rolls by itself: the delayed call "AutoDiceRoll", 0.5 s after SetTurn, taps the dice; nothing
// cancels it. Main thread only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "match/seats/LPlayerBaseController.h"

namespace ludo {

namespace board {
class Cell;
}  // namespace board

class LPlayerController final : public LPlayerBaseController {
 public:
  static constexpr std::string_view kAutoDiceRoll = "AutoDiceRoll";
  static constexpr double kBotRollDelay = 0.5;
  static constexpr float kLocalTurnPulseScale = 1.4f;
  static constexpr double kLocalTurnPulseSeconds = 0.7;
  static constexpr float kBiteScale = 1.2f;
  static constexpr double kBiteScaleSeconds = 0.1;

  void SetAsEmptySeat() override;
  void SetAsTakeSeat(bool IsDefault) override;
  void SetAsDefault() override;
  // Also ResetComponent.
  void SetAsActive() override;
  void SetAsSittingOut(bool value) override;
  // HideTurn, marks cleared, every pawn reset, dice reset.
  void ResetComponent() override;
  // SetAsActive, then the player's data.
  void SetData(const LPlayerData& data) override;
  // Every seat shows the running ring; only the own seat shows the hand pointer and arms the dice. The
  // own seat warns with WARNING; the time-out reports, makes the dice untappable and hides the pointer.
  void SetTurn(int DiceNumber, float ActionTime, float RemainingTime, std::function<void()> OnTimeOut,
               std::function<void(DiceRollData)> OnRollDice, bool IsAllowToRoll) override;
  // The local turn panel pulses (to 1.4 in 0.7 s, over and over); a person's seat shows the hand pointer
  // and waits for the tap, a bot's dice is untappable and rolls 0.5 s later.
  void SetTurn(int DiceNumber, std::function<void(DiceRollData)> OnRollDice) override;
  // Pointers hidden, the pulse stopped at scale 1 and its panel hidden, the ring hidden.
  void HideTurn() override;

  // The ring while the player chooses a pawn after the roll; a new joiner sees the face `DiceNumber`.
  void SetDiceTimer(int DiceNumber, bool IsNewJoiner, float ActionTime, float RemainingTime,
                    std::function<void()> OnTimeOut);
  // Every pawn of the seat back to the yard state.
  void ResetPawn();
  // Plays BITE_PAWN, takes the pawn off path[Position], swells it to 1.2 in 0.1 s and walks it back cell
  // by cell to path[0] at an even pace (biteDelay / Position seconds a cell, biteDelay in all, several cells
  // a frame where need be), then calls OnPawnAtDoorPosition. No pawn field changes and no cell takes the
  // pawn. A pawn outside 1..path end is logged and left alone.
  void BitePawn(board::Pawn& pawn, const std::vector<board::Cell*>& path, engine::Vector3 HomePosition,
                float biteDelay, std::function<void()> OnPawnAtDoorPosition);

 private:
  void LogOperation(std::string_view operation) const;
  void ArmDice(int DiceNumber, bool IsBotPlayer, bool IsAllowToRoll);
  void OnRolled(int value);
  void OnTurnTimeOut();
  void OnPickTimeOut();
  void AutoDiceRoll();
  void SetHand(bool active);

  std::function<void(DiceRollData)> onRollDice_;
  engine::TweenHandle pulse_;
};

}  // namespace ludo
