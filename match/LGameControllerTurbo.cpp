// SPDX-License-Identifier: MIT
// TURBO: nobody rolls; the server hands each player a list of numbers (29), names the number of each turn
// (30) and the numbers skipped (131), and counts the moves left (28). The pawn is chosen and moved as in
// any online turn (9, then 109).
#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/dice/HandIcon.h"
#include "match/seats/LPlayerController.h"
#include "match/turbo/TurboNumbersListController.h"
#include "match/wait/SearchingPanelController.h"

namespace ludo {

// Plays the mode in which numbers come from a list instead of a roll. The list goes into a normal
// and a full panel, each turn marks its index in both, and the pawn choice runs through
// FindMoveablePawn with the number that came with the turn. The two ready flags link the methods:
// they rise when SetData calls back, and a turn that comes earlier marks its index without
// blinking. Index, skips and finished moves go to both panels, so they agree whichever one is
// shown.
void LGameController::SetTurboDiceNumbers(const DiceNumbersDataModel& data) {
  IsNumberListReady_01 = false;
  IsNumberListReady_02 = false;
  if (engine::json::AsString(data.UserId) != engine::json::AsString(UserProfile.UserId)) {
    return;
  }
  if (TurboNumbersListController* normal = NumberPanelNormal.Get()) {
    normal->SetData(data.Numbers, [self = engine::Ref<LGameController>(this)] {
      if (LGameController* alive = self.Get()) {
        alive->IsNumberListReady_01 = true;
        if (TurboNumbersListController* shown = alive->NumberPanelNormal.Get()) {
          shown->ShowPanel();
        }
      }
    });
  }
  if (TurboNumbersListController* full = NumberPanelFull.Get()) {
    full->SetData(data.Numbers, [self = engine::Ref<LGameController>(this)] {
      if (LGameController* alive = self.Get()) {
        alive->IsNumberListReady_02 = true;
      }
    });
    // The new list shows in the normal panel; one panel at a time.
    full->HidePanel();
  }
}

void LGameController::SetPlayerTurboTurn(const TurboTurnDataModel& data) {
  SetMenuButton(true);
  if (SearchingPanelController* panel = SearchingPanel.Get(); panel != nullptr && panel->IsActive) {
    panel->SetActive(false);
  }
  // Has to run before anything is set for the new seat: it stops every home panel's blinking and
  // resets enabled pawns, so later it would undo the steps below.
  ResetActiveTurn();
  LPlayerController* seat = GetPlayer(engine::json::AsString(data.UserId));
  if (seat == nullptr) {
    return;
  }
  if (board::HomePanel* home = GetHomePanel(seat->HomePosition())) {
    home->SetBlink(true);
  }
  Report({PlayStep::Kind::Turn, seat->UserId()});
  // A negative index is no place in the list, so the panels keep their current one and the seat
  // shows the extra-roll effect instead.
  if (data.Index < 0) {
    seat->SetExtraRollEffect(true);
  } else if (seat->IsMine()) {
    for (const engine::Ref<TurboNumbersListController>& ref : {NumberPanelNormal, NumberPanelFull}) {
      if (TurboNumbersListController* panel = ref.Get()) {
        panel->SetCurrentIndex(data.Index);
        if (IsNumberListReady_01 && IsNumberListReady_02) {
          panel->BlinkNumber(data.Index);
        }
      }
    }
  }
  if (seat->IsMine()) {
    if (HandIcon* hand = seat->TurboHandIcon.Get()) {
      hand->SetActive(true);
    }
    ApplicationManager::Vibrate();
    PlaySound(AUDIO::TURN);
  }
  // When the time runs out, the hand icon goes and the pawns on offer are reset; nothing is sent
  // from here.
  seat->SetTurboDiceTimer(
      data.DiceNumber, true, static_cast<float>(data.TableActionTime), static_cast<float>(data.ActionTime),
      [self = engine::Ref<LGameController>(this), owner = engine::Ref<LPlayerController>(seat)] {
        LGameController* alive = self.Get();
        LPlayerController* timedOut = owner.Get();
        if (alive == nullptr || timedOut == nullptr) {
          return;
        }
        if (HandIcon* hand = timedOut->TurboHandIcon.Get()) {
          hand->SetActive(false);
        }
        alive->ResetEnabledPawn(*timedOut);
      });
  // Pawns are offered last, and only for the own seat; other seats just show their number and
  // timer.
  if (seat->IsMine()) {
    FindMoveablePawn(*seat, data.DiceNumber);
  }
}

void LGameController::OnTurboMoveDone(const LPlayerController& player) {
  // Called for a player's move in general, so it filters here: the lists belong to the own seat
  // and to TURBO alone.
  if (tableInfo.gameMode != GameMode::TURBO || !player.IsMine()) {
    return;
  }
  for (const engine::Ref<TurboNumbersListController>& ref : {NumberPanelNormal, NumberPanelFull}) {
    if (TurboNumbersListController* panel = ref.Get()) {
      panel->UpdateOnMoveDoneToken(false);
    }
  }
}

void LGameController::SetTurboSkipedNumbers(const std::vector<int>& dataList) {
  if (GetMePlayer() == nullptr) {
    return;
  }
  // The values are indexes into the list, not dice numbers: 2 marks the entry with index 2,
  // whatever number stands there.
  for (const int index : dataList) {
    for (const engine::Ref<TurboNumbersListController>& ref : {NumberPanelNormal, NumberPanelFull}) {
      if (TurboNumbersListController* panel = ref.Get()) {
        panel->SetSkipedIndex(index);
      }
    }
  }
}

// A tournament shows this value through its own method, so txtMoveLeft stays untouched there.
void LGameController::SetMoveLeft(int value) {
  if (tableInfo.gameMode == GameMode::TOURNAMENT) {
    SetTournyTotalMove(value);
    return;
  }
  SetText(txtMoveLeft, std::to_string(value));
}

void LGameController::SetMoveLeftPanel(bool value) {
  ludo::SetActive(MoveLeftPanel, value);
}

}  // namespace ludo
