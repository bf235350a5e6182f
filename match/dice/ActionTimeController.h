// SPDX-License-Identifier: MIT
// A seat's turn timer ring, on the ring's Image (filled, 0 to 1). Stopped until OnStartActionTime; then, on
// every physics step (0.02 s of game time) while running, the elapsed time grows by the step and the fill
// follows it. It warns once when the elapsed time, rounded half to even, reaches three quarters of the turn
// rounded the same way (a 30 s turn: at 21.5 s elapsed), and times out when the elapsed time reaches the
// turn's time; both can fall on one step, the warning first. It also stops while the seat hides its
// time layer (no physics steps for an inactive object). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class ActionTimeController final : public engine::Component {
 public:
  // Seconds elapsed in the turn.
  float AnimationTimeFrame = 0;
  // The turn's full time in seconds.
  float TotalActionTime = 0;
  // The ring runs.
  bool IsActiveTimer = false;
  // The warning has been given for this turn.
  bool IsStartWarnTime = false;
  // The callbacks of the current turn.
  std::function<void()> OnWarning;
  std::function<void()> OnTimeOut;

  // Starts (or restarts, with fresh callbacks) the ring for a turn of `_ActionTime` seconds of which
  // `_RemainingTime` are left: 0 left starts it full, all left starts it empty. The fill is 0 until the
  // first step.
  void OnStartActionTime(std::function<void()> _OnWarning, std::function<void()> _OnTimeOut,
                         float _ActionTime, float _RemainingTime);
  // Does nothing: the seat calls it when it shows or hides its time layer.
  void HideStar() {}

 private:
  void FixedUpdate() override;
  void SetFill(float fill);
};

// A ring "name" under `parent`, `size` units square: the "GamePlay/timer_ring" picture filled radially
// from 0, stopped.
ActionTimeController& BuildActionTimeRing(engine::ui::RectTransform& parent, std::string name = "ActionTime",
                                          float size = 160);

}  // namespace ludo
