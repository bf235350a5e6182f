// SPDX-License-Identifier: MIT
#include "match/modes/TimerEffect.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

void TimerEffect::Awake() {
  if (const auto* transform = Owner().GetComponent<engine::ui::RectTransform>()) {
    home_ = transform->anchoredPosition;
  }
}

void TimerEffect::SetActive(bool value) {
  Owner().SetActive(value);
}

void TimerEffect::SetEffect() {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  if (transform == nullptr) {
    return;
  }
  // Shown first: Awake keeps the laid-out place on the first showing.
  SetActive(true);
  // Each warning starts from the laid-out place: the banner does not creep up warning by warning.
  engine::KillTweens(*transform);
  transform->anchoredPosition = home_;
  UIEffect(false);
}

void TimerEffect::UIEffect(bool IsHide) {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  if (transform == nullptr) {
    return;
  }
  if (!IsHide) {
    transform->localScale = {0, 0, 0};
    engine::TweenScale(*transform, 1, kPopSeconds).SetEase(engine::Ease::OutBack).OnComplete([this] {
      UIEffect(true);
    });
    return;
  }
  engine::TweenAnchorPos(*transform, transform->anchoredPosition + engine::Vector2{0, kRise}, kRiseSeconds);
  engine::TweenScale(*transform, 0, kShrinkSeconds)
      .SetDelay(kShrinkDelay)
      .SetEase(engine::Ease::InBack)
      .OnComplete([this] {
        if (auto* place = Owner().GetComponent<engine::ui::RectTransform>()) {
          place->anchoredPosition = home_;
        }
        SetActive(false);
      });
}

}  // namespace ludo
