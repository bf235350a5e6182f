// SPDX-License-Identifier: MIT
// The countdown of a lock the server puts on an action (a withdrawal, a conversion): "HHh:MMm:SSs" in
// TxtTimer, and Blocker, a clear screen object over the locked button that takes its taps, shown while the
// lock runs.
//
//   InitCountdownTimer(time, currentTime)  the lock ends at `time` of the server's clock, which reads
//                                          `currentTime` now; a time at or before it is no lock.
//   OnEnable                               hides Blocker.
//   Update                                 UpdateTimerUI(): the time left, real time, minimised time
//                                          included; the hours count whole days too ("25h:00m:00s").
#pragma once

#include "engine/json/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class LockCountdown : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtTimer;
  engine::Ref<engine::Object> Blocker;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  // Seconds left.
  float timer = 0;

  void InitCountdownTimer(const engine::json::DateTime& time, const engine::json::DateTime& currentTime);
  void UpdateTimerUI();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ReceivedTime(const engine::json::DateTime& time, const engine::json::DateTime& currentTime);

  // The engine's real time at which the lock ends.
  double endsAt_ = 0;
};

class WinningLockCountdown final : public LockCountdown {};
class ConvertLockCountdown final : public LockCountdown {};

// Adds "Blocker" to `box`, the locked button's place: a clear image over the whole box that takes the
// pointer, outside the box's layout and drawn over what it holds, hidden; `countdown` gets it.
void AddBlocker(LockCountdown& countdown, engine::ui::RectTransform& box);

}  // namespace ludo
