// SPDX-License-Identifier: MIT
// The one-second countdown of a tournament card and of the detail dialog, on the text it is given. A
// tournament that has not started counts "Will Start In" down to StartTime, then "Closes In" from StartTime
// to EndTime; a started one counts "Closes In" down to EndTime. Each step shows the seconds left, waits 1 s
// of game time and counts one down; the countdown ends when they fall below 0 (at once when the time is
// already past: the text stays as it was). Seconds are whole, the fraction dropped toward zero. Starting it
// again stops the running one; it ends with its object.
#pragma once

#include <optional>

#include "core/models/FieldTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace ludo {

class TournamentCountdown final : public engine::Component {
 public:
  void StartTimer(engine::Ref<engine::ui::Text> text, const DateTime& StartTime, const DateTime& EndTime,
                  const DateTime& CurrentTime);
  void StopTimer();
  bool IsCounting() const { return handle_ && IsRunning(*handle_); }

 private:
  engine::Routine Count(engine::Ref<engine::ui::Text> text, std::int64_t toStart, std::int64_t toEnd);

  std::optional<engine::RoutineHandle> handle_;
};

}  // namespace ludo
