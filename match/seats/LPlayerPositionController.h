// SPDX-License-Identifier: MIT
// A corner anchor of the match screen: where a seat's panels go when the seat sits in that corner. Every
// value is screen data, set by the screen's builder; the reads hand the anchors out unchanged (a missing
// rectangle reads as nullptr).
#pragma once

#include "engine/json/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "match/MatchEventModels.h"

namespace ludo {

// The side the Turbo numbers line up on.
ENGINE_ENUM(NumbersAlign, int, RIGHT = 0, LEFT = 1)
// The side of a seat's chat bubbles.
ENGINE_ENUM(ChatPanel, int, RIGHT = 0, LEFT = 1)

class LPlayerPositionController final : public engine::Component {
 public:
  using Anchor = engine::Ref<engine::ui::RectTransform>;

  ::ludo::PositionIndex PositionIndex = ::ludo::PositionIndex::_0;
  Anchor ProfilePosition;
  Anchor DicePanelPosition;
  Anchor DicePosition;
  Anchor SkipTurnPanelPosition;
  Anchor DiceNumberPanelPosition;
  NumbersAlign diceNumberAlign = NumbersAlign::RIGHT;
  ChatPanel chatPanelPosition = ChatPanel::RIGHT;
  Anchor HandIconPosition;
  Anchor HandIconAnimPosition;
  Anchor ReadyPanelPosition;
  Anchor TurboHandIconPosition;
  Anchor TurboHandIconAnimPosition;
  float TurboHandAngle = 0;
  bool IsLeftHand = false;

  // The corner 0..3, the seat's HomePosition.
  int Index() const { return static_cast<int>(PositionIndex); }
  // The profile's place.
  engine::ui::RectTransform* GetPosition() const { return ProfilePosition.Get(); }
  ChatPanel GetChatPanelPosition() const { return chatPanelPosition; }
  engine::ui::RectTransform* GetDicePanelPosition() const { return DicePanelPosition.Get(); }
  engine::ui::RectTransform* GetDicePosition() const { return DicePosition.Get(); }
  engine::ui::RectTransform* GetReadyPanelPosition() const { return ReadyPanelPosition.Get(); }
  engine::ui::RectTransform* GetDiceNumberPanelPosition() const { return DiceNumberPanelPosition.Get(); }
  engine::ui::RectTransform* GetSkipTurnPanelPosition() const { return SkipTurnPanelPosition.Get(); }
  NumbersAlign GetNumbersAlign() const { return diceNumberAlign; }
  float GetTurboHandAngle() const { return TurboHandAngle; }
  bool GetIsLeftHand() const { return IsLeftHand; }
  engine::ui::RectTransform* GetHandIconPosition() const { return GetHandIconPosition(false); }
  engine::ui::RectTransform* GetHandIconAnimPosition() const { return GetHandIconAnimPosition(false); }
  // The Turbo pointer's pair when IsTurbo.
  engine::ui::RectTransform* GetHandIconPosition(bool IsTurbo) const {
    return (IsTurbo ? TurboHandIconPosition : HandIconPosition).Get();
  }
  engine::ui::RectTransform* GetHandIconAnimPosition(bool IsTurbo) const {
    return (IsTurbo ? TurboHandIconAnimPosition : HandIconAnimPosition).Get();
  }
};

}  // namespace ludo
