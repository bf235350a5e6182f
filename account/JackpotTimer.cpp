// SPDX-License-Identifier: MIT
#include "account/JackpotTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/ui/Widgets.h"
#include "engine/scene/App.h"
#include "net/RpcController.h"

namespace ludo::jackpot {

// Runs the countdown that keeps the spinner button locked. Enabling clears the reply and hold
// flags, subscribes to the claim time event and schedules the request; the reply sets timer and
// answered_, and from then on each Update takes the frame's time off timer and redraws the text
// and the button. Disabling ends the subscription and cancels a request still pending.
void Timer::OnEnable() {
  answered_ = false;
  held_ = false;
  SetInteractable(BtnSpinner, false);
  SetText(TxtTimer, "");
  if (RpcController* rpc = RpcController::Instance.Get()) {
    claimTime_ =
        rpc->EventJackpotClaimTime.Subscribe(engine::BindWeak(this, &Timer::ReceivedJackpotClaimedTime));
  }
  Invoke(kGetClaimTime, 1, [this] { GetClaimTime(); });
}

void Timer::OnDisable() {
  claimTime_.Unsubscribe();
  CancelInvoke(kGetClaimTime);
}

void Timer::GetClaimTime() {
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetJackpotClaimTime();
  }
}

void Timer::ReceivedJackpotClaimedTime(const JackpotTimeModel& data) {
  const auto span = std::chrono::floor<std::chrono::seconds>(data.ClaimTime.value - data.CurrentTime.value);
  timer = static_cast<double>(std::max<std::chrono::seconds::rep>(span.count(), 0));
  answered_ = true;
  held_ = false;
}

void Timer::UpdateTimerUI() {
  if (!answered_) {
    SetInteractable(BtnSpinner, false);
    return;
  }
  timer = std::max(timer - engine::App::Current().Clock().DeltaTime(), 0.0);
  // The hours are not reduced to a day, so what is left for the minutes stays below 60: 93784.5 s
  // gives 26 hours, 184.5 s left, 3 minutes and 4 seconds.
  hours = static_cast<int>(std::floor(timer / 3600));
  minutes = static_cast<int>(std::floor((timer - hours * 3600.0) / 60));
  seconds = static_cast<int>(std::floor(timer - hours * 3600.0 - minutes * 60.0));
  if (timer <= std::numeric_limits<float>::denorm_min()) {
    SetText(TxtTimer, kClaimNow);
    SetInteractable(BtnSpinner, !held_);
    return;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%02dh:%02dm:%02ds", hours, minutes, seconds);
  SetText(TxtTimer, text);
  SetInteractable(BtnSpinner, false);
}

}  // namespace ludo::jackpot
