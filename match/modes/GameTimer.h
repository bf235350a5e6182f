// SPDX-License-Identifier: MIT
// The match clock of a Timer table, driven by the server: each event 26 restarts it at the span between
// its `UtcTime` and `EndUtcTime` (the device clock is never read), whole days and fractions of a second
// dropped. It counts down by the frame's real time (a stall must not leave it behind the server's clock),
// shows MM:SS (the hours are not shown), stops at 00:00 and stays there; nothing ends the match here.
//
// The one-minute warning: OnTimeOut runs once, on the first step that leaves less than 61 s, when the clock
// started at 60 s or more; a long frame that jumps past the last second before 01:00 still warns. Each Init
// arms it again.
//
// Lifecycle: inactive (IsActive false) until the first Init; then it steps every frame while its object is
// active.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace ludo {

class GameTimer final : public engine::Component {
 public:
  static constexpr double kWarningAt = 61;
  // A clock started below this never warns.
  static constexpr double kWarningArmed = 60;

  engine::Ref<engine::ui::Text> TxtTimer;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  // Seconds left; below 0 only before the first step of a negative span.
  double timer = 0;
  std::function<void()> OnTimeOut;
  bool IsActive = false;

  // The whole seconds of the span, days dropped: hours·3600 + minutes·60 + seconds of EndUtcTime − UtcTime
  // (negative for an end before the server's time).
  static long long SpanSeconds(const GameTimerModel& data);
  // "MM:SS" of the seconds left (at least 0), the hours left out.
  static std::string TimerText(double left);

  void Init(const GameTimerModel& data, std::function<void()> onTimeOut);
  void SetActive(bool value) { IsActive = value; }

 protected:
  void Update() override;

 private:
  bool warningArmed_ = false;
};

}  // namespace ludo
