// SPDX-License-Identifier: MIT
#include "match/dice/ActionTimeController.h"

#include <cmath>
#include <utility>

#include "core/ui/Widgets.h"
#include "engine/base/Verify.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace ludo {
namespace {

// std::nearbyint in the default rounding mode rounds halves to even, as the warning's rule wants.
float RoundHalfEven(float value) {
  // 22.5 gives 22 and 23.5 gives 24. For a 10 s turn the warning mark 7.5 becomes 8, which an
  // elapsed 7.5 also reaches; for a 20 s turn the mark is 15, and 14.5 still rounds to 14.
  return std::nearbyint(value);
}

}  // namespace

void ActionTimeController::OnStartActionTime(std::function<void()> _OnWarning,
                                             std::function<void()> _OnTimeOut, float _ActionTime,
                                             float _RemainingTime) {
  OnWarning = std::move(_OnWarning);
  OnTimeOut = std::move(_OnTimeOut);
  TotalActionTime = _ActionTime;
  // A 30 s turn with 12 s left starts at 18. With 5 s left it starts at 25, past the mark, so the
  // warning comes on the first step.
  AnimationTimeFrame = _ActionTime - _RemainingTime;
  SetFill(0);
  IsActiveTimer = true;
  IsStartWarnTime = false;
}

void ActionTimeController::FixedUpdate() {
  if (!IsActiveTimer) {
    return;
  }
  AnimationTimeFrame += static_cast<float>(engine::App::Current().Clock().FixedDeltaTime());
  SetFill(AnimationTimeFrame / TotalActionTime);
  if (!IsStartWarnTime && RoundHalfEven(AnimationTimeFrame) >= RoundHalfEven(TotalActionTime * 75 / 100)) {
    // Set before the callback: if the callback starts a new turn, OnStartActionTime clears the
    // flag, and setting it afterwards would cost that turn its warning.
    IsStartWarnTime = true;
    // A copy: the callback may start the next turn, which replaces the stored one.
    if (std::function<void()> warning = OnWarning) {
      warning();
    }
  }
  // The warning may have stopped the ring or started another turn, so the flag and the times are
  // read again here.
  if (IsActiveTimer && AnimationTimeFrame >= TotalActionTime) {
    // Cleared first, so that a turn started from inside the callback keeps running.
    IsActiveTimer = false;
    if (std::function<void()> timeOut = OnTimeOut) {
      timeOut();
    }
  }
}

void ActionTimeController::SetFill(float fill) {
  auto* image = Owner().GetComponent<engine::ui::Image>();
  ENGINE_VERIFY(image != nullptr);
  image->fillAmount = fill;
}

ActionTimeController& BuildActionTimeRing(engine::ui::RectTransform& parent, std::string name, float size) {
  engine::ui::Image& image = AddImage(parent, std::move(name), "", {0, 0}, {size, size});
  image.sprite = NamedSprite("GamePlay/timer_ring");
  image.type = engine::ui::Image::Type::Filled;
  image.fillMethod = engine::ui::Image::FillMethod::Radial360;
  image.fillAmount = 0;
  return image.Owner().AddComponent<ActionTimeController>();
}

}  // namespace ludo
