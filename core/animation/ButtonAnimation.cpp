// SPDX-License-Identifier: MIT
#include "core/animation/ButtonAnimation.h"

#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

constexpr double kFirstShakeAfter = 5;

}  // namespace

void ButtonAnimation::OnEnable() {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(transform != nullptr);
  shake_ = engine::TweenShakeScale(*transform, {.duration = delay,
                                                .strength = strength,
                                                .vibrato = vibrato,
                                                .randomness = random,
                                                .fadeOut = engine::FadeOut::Yes})
               .SetDelay(kFirstShakeAfter)
               .SetLoops(-1);
}

void ButtonAnimation::OnDisable() {
  // Completing ends the current shake where it began, so the button is not left askew.
  shake_.Complete();
}

}  // namespace ludo
