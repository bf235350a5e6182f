// SPDX-License-Identifier: MIT
#include "match/modes/GameTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/scene/App.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

// Counts a match down from a span given by the server and warns once near the end. Init turns the
// model into seconds through SpanSeconds and arms the warning; Update then lowers `timer`, derives
// the parts and the text from it, and fires OnTimeOut. `timer` is the one source: hours, minutes
// and seconds are recomputed from it on each step.
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerDay = 24 * kSecondsPerHour;

}  // namespace

long long GameTimer::SpanSeconds(const GameTimerModel& data) {
  // Truncated toward zero, so a negative span keeps its sign in every part.
  const long long span =
      std::chrono::duration_cast<std::chrono::seconds>(data.EndUtcTime.value - data.UtcTime.value).count();
  // 25 h 1 min 1 s is 90061 s, which leaves 3661, or 1 h 1 min 1 s.
  return span % kSecondsPerDay;
}

// 3725.9 is floored to 3725; 3725 % 3600 / 60 gives 2 and 3725 % 60 gives 5, so the text is
// "02:05".
std::string GameTimer::TimerText(double left) {
  const double clamped = std::max(left, 0.0);
  const auto whole = static_cast<long long>(std::floor(clamped));
  const long long minutes = whole % kSecondsPerHour / 60;
  const long long seconds = whole % 60;
  char text[8];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
  return text;
}

void GameTimer::Init(const GameTimerModel& data, std::function<void()> onTimeOut) {
  OnTimeOut = std::move(onTimeOut);
  IsActive = true;
  const long long span = SpanSeconds(data);
  hours = static_cast<int>(span / kSecondsPerHour);
  minutes = static_cast<int>(span % kSecondsPerHour / 60);
  seconds = static_cast<int>(span % 60);
  timer = static_cast<double>(span);
  // A start at exactly 60 arms the warning, which then fires on the first step; a start at 59 does
  // not.
  warningArmed_ = timer >= kWarningArmed;
}

void GameTimer::Update() {
  if (!IsActive) {
    return;
  }
  // The lower bound also lifts a negative start to 0 on the first step.
  timer = std::max(timer - engine::App::Current().Clock().UnscaledDeltaTime(), 0.0);
  const auto whole = static_cast<long long>(std::floor(timer));
  hours = static_cast<int>(whole / kSecondsPerHour);
  minutes = static_cast<int>(whole % kSecondsPerHour / 60);
  seconds = static_cast<int>(whole % 60);
  if (engine::ui::Text* text = TxtTimer.Get()) {
    text->text = TimerText(timer);
  }
  // Below 61 s rather than "shows 01:00", so a frame that skips that second still warns.
  if (warningArmed_ && timer < kWarningAt) {
    // Disarmed even when no callback is set, so the warning is spent until the next Init.
    warningArmed_ = false;
    if (OnTimeOut) {
      OnTimeOut();
    }
  }
}

}  // namespace ludo
