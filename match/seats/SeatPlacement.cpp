// SPDX-License-Identifier: MIT
#include "match/seats/SeatPlacement.h"

#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/dice/DiceController.h"
#include "match/dice/HandIcon.h"
#include "match/seats/LPlayerController.h"
#include "match/seats/LPlayerPositionController.h"

namespace ludo {
namespace {

// Pairs seats with corners by index and sends each seat's widgets to that corner's anchors. Place
// starts a separate tween for each panel through MoveTo, while the banner, the hand pointers, the
// chat side and the home corner are set without one. Null widgets and anchors are passed along and
// skipped one by one, so a partly filled corner still places what it has.
engine::ui::RectTransform* RectOf(engine::Object* object) {
  return object != nullptr ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void MoveTo(engine::ui::RectTransform* widget, const engine::ui::RectTransform* place, float seconds) {
  if (widget != nullptr && place != nullptr) {
    engine::TweenMove(*widget, place->Position(), seconds);
  }
}

void RestHand(HandIcon* hand, bool IsLeft, engine::ui::RectTransform* rest, engine::ui::RectTransform* swing,
              float angle, bool alignLeft) {
  // SetPosition takes references, so both places must exist; with one missing, the pointer keeps
  // its earlier position.
  if (hand != nullptr && rest != nullptr && swing != nullptr) {
    hand->SetPosition(IsLeft, *rest, *swing, angle, alignLeft);
  }
}

void Place(LPlayerController& seat, const LPlayerPositionController& corner, float seconds) {
  // The seat's root, not its profile panel, goes to the profile anchor. The panels below are its
  // children, so each is given its own world target instead of keeping its offset from the root.
  MoveTo(seat.Owner().GetComponent<engine::ui::RectTransform>(), corner.GetPosition(), seconds);
  MoveTo(RectOf(seat.DicePanel.Get()), corner.GetDicePanelPosition(), seconds);
  if (DiceController* dice = seat.diceController.Get()) {
    MoveTo(dice->Owner().GetComponent<engine::ui::RectTransform>(), corner.GetDicePosition(), seconds);
  }
  // The banner's template stays hidden, where a tween would never run: it is put there at once.
  if (engine::ui::Image* banner = seat.ExtraRollEffect.Get(); banner != nullptr && corner.GetDicePosition()) {
    banner->Transform().SetPosition(corner.GetDicePosition()->Position());
  }
  MoveTo(RectOf(seat.DiceNumberPanel.Get()), corner.GetDiceNumberPanelPosition(), seconds);
  MoveTo(RectOf(seat.ReadyPanel.Get()), corner.GetReadyPanelPosition(), seconds);
  // The side of the numbers also serves as IsLeft for both pointers. GetIsLeftHand is a separate
  // setting and reaches only the Turbo pointer, as alignLeft.
  const bool IsLeft = corner.GetNumbersAlign() == NumbersAlign::LEFT;
  RestHand(seat.handIcon.Get(), IsLeft, corner.GetHandIconPosition(), corner.GetHandIconAnimPosition(), 0,
           false);
  RestHand(seat.TurboHandIcon.Get(), IsLeft, corner.GetHandIconPosition(true),
           corner.GetHandIconAnimPosition(true), corner.GetTurboHandAngle(), corner.GetIsLeftHand());
  MoveTo(RectOf(seat.SkipTurnPanel.Get()), corner.GetSkipTurnPanelPosition(), seconds);
  seat.chatPanel = corner.GetChatPanelPosition();
  seat.SetHomePosition(corner.Index());
}

}  // namespace

engine::Routine SetPlayerTransformPosition(
    std::vector<engine::Ref<LPlayerController>> players,
    std::vector<engine::Ref<LPlayerPositionController>> PlayerPositions, float AnimateSpeed) {
  // Stops at the shorter list: with four seats and two anchors, seats 2 and 3 stay where they are.
  // A null entry skips its own index without shifting later pairs.
  for (std::size_t i = 0; i < players.size() && i < PlayerPositions.size(); ++i) {
    LPlayerController* seat = players[i].Get();
    const LPlayerPositionController* corner = PlayerPositions[i].Get();
    if (seat != nullptr && corner != nullptr) {
      Place(*seat, *corner, AnimateSpeed);
    }
  }
  // The end of the routine does not mean arrival: with an AnimateSpeed of 0.5 the tweens are still
  // running after this frame.
  co_await engine::NextFrame();
}

}  // namespace ludo
