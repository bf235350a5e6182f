// SPDX-License-Identifier: MIT
// Builds one seat in code: its profile, take-seat, dice, skip-mark and ready panels with the dice, the
// turn timer ring and the two hand pointers, and hands it the four pawns it owns (they stay where the
// board put them). The seat comes back default (SetAsDefault); the match places it on a corner anchor.
//
//   <name>                  LPlayerController
//     ProfilePanel          picture, Name, Chips, Position, SittingOut, Ready
//     TakeSeatPanel         EmptyIcon, BtnTakeSeat
//     DicePanel             LocalTurnPanel, ActionTime (the ring), Dice
//     DiceNumberPanel
//     SkipTurnPanel         Skip0..Skip4
//     HandIcon, TurboHandIcon
#pragma once

#include <array>
#include <string>

#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace ludo {

namespace board {
class Pawn;
}  // namespace board

class LPlayerController;

LPlayerController& BuildSeat(engine::ui::RectTransform& parent, std::string name,
                             const std::array<engine::Ref<board::Pawn>, 4>& pawns);

}  // namespace ludo
