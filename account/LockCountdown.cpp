// SPDX-License-Identifier: MIT
#include "account/LockCountdown.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/ui/Widgets.h"
#include "engine/scene/App.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace ludo {

namespace {

// Counts a server lock down against the engine's unscaled clock. InitCountdownTimer turns the two
// server times into an end point, endsAt_, and each Update derives the time left, the text and the
// Blocker's visibility from it anew. Only the difference of the server times is used, so the
// device's own date plays no part. Until a lock is set, endsAt_ is 0 and the Blocker stays hidden.
double RealNow() {
  return engine::App::Current().Clock().UnscaledTime();
}

}  // namespace

void LockCountdown::InitCountdownTimer(const engine::json::DateTime& time,
                                       const engine::json::DateTime& currentTime) {
  ReceivedTime(time, currentTime);
}

void LockCountdown::ReceivedTime(const engine::json::DateTime& time,
                                 const engine::json::DateTime& currentTime) {
  // The whole span counts, days included: a lock of 25 hours opens 25 hours later, not one.
  const auto left = std::chrono::floor<std::chrono::seconds>(time.value - currentTime.value).count();
  timer = static_cast<float>(std::max<std::int64_t>(left, 0));
  // The end on the engine's real clock: frames missed while minimised still count down.
  endsAt_ = RealNow() + timer;
}

void LockCountdown::OnEnable() {
  SetActive(Blocker, false);
}

void LockCountdown::Update() {
  UpdateTimerUI();
}

void LockCountdown::UpdateTimerUI() {
  timer = static_cast<float>(std::max(endsAt_ - RealNow(), 0.0));
  // Each step takes off what the larger units hold: 90061.5 s gives 25 hours, 61.5 s left, 1
  // minute and 1 second, shown as "25h:01m:01s".
  hours = static_cast<int>(std::floor(timer / 3600));
  minutes = static_cast<int>(std::floor((timer - hours * 3600.0f) / 60));
  seconds = static_cast<int>(std::floor(timer - hours * 3600.0f - minutes * 60.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%02dh:%02dm:%02ds", hours, minutes, seconds);
  SetText(TxtTimer, text);
  SetActive(Blocker, timer > 0);
}

void AddBlocker(LockCountdown& countdown, engine::ui::RectTransform& box) {
  engine::ui::RectTransform& rect = Stretch(engine::ui::CreateUiObject("Blocker", box));
  rect.Owner().AddComponent<engine::ui::Image>().color = engine::Color::Clear();
  rect.Owner().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  rect.Owner().SetActive(false);
  countdown.Blocker = engine::Ref<engine::Object>(&rect.Owner());
}

}  // namespace ludo
