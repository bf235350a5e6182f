// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentCountdown.h"

#include "core/ui/Widgets.h"
#include "lobby/tournament/TournamentTexts.h"

namespace ludo {

using tournament::CountdownPhase;

void TournamentCountdown::StartTimer(engine::Ref<engine::ui::Text> text, const DateTime& StartTime,
                                     const DateTime& EndTime, const DateTime& CurrentTime) {
  StopTimer();
  const std::int64_t toEnd = tournament::SecondsBetween(CurrentTime, EndTime);
  // Not yet started: the first phase counts to the start, the second from there to the end.
  const std::int64_t toStart =
      StartTime.value > CurrentTime.value ? tournament::SecondsBetween(CurrentTime, StartTime) : -1;
  handle_ = StartRoutine(Count(std::move(text), toStart, toEnd));
}

void TournamentCountdown::StopTimer() {
  if (handle_) {
    StopRoutine(*handle_);
    handle_.reset();
  }
}

engine::Routine TournamentCountdown::Count(engine::Ref<engine::ui::Text> text, std::int64_t toStart,
                                           std::int64_t toEnd) {
  if (toStart >= 0) {
    for (std::int64_t left = toStart; left >= 0; --left) {
      SetText(text, tournament::CountdownText(CountdownPhase::WillStart, left));
      co_await engine::Seconds(1);
    }
    // The second that showed 0 is the start.
    toEnd -= toStart + 1;
  }
  for (std::int64_t left = toEnd; left >= 0; --left) {
    SetText(text, tournament::CountdownText(CountdownPhase::Closes, left));
    co_await engine::Seconds(1);
  }
}

}  // namespace ludo
