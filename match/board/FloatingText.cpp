// SPDX-License-Identifier: MIT
#include "match/board/FloatingText.h"

#include <utility>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo::board {
namespace {

// Floats a short-lived text off a template. The copy is made first, then given its words, colour
// and small starting scale, and three tweens start together: growth, rise and a delayed fade. The
// fade ends last, so its completion destroys the copy. The template itself is not changed, so each
// call starts from the template's own place.
constexpr float kStartScale = 0.5f;
constexpr double kScaleSeconds = 0.7;
constexpr double kRiseSeconds = 1;
constexpr double kFadeDelay = 1.5;
constexpr double kFadeSeconds = 1;

// A fresh text beside the template, looking like it.
engine::ui::Text& CopyText(const engine::ui::Text& source) {
  const auto* from = source.Owner().GetComponent<engine::ui::RectTransform>();
  engine::Object* parent = source.Owner().Parent();
  // Sharing the template's parent makes the copied anchors and offsets mean the same place.
  engine::ui::RectTransform& transform = engine::ui::CreateUiObject(source.Owner().Name(), parent);
  if (from != nullptr) {
    transform.anchorMin = from->anchorMin;
    transform.anchorMax = from->anchorMax;
    transform.pivot = from->pivot;
    transform.anchoredPosition = from->anchoredPosition;
    transform.sizeDelta = from->sizeDelta;
  }
  auto& text = transform.Owner().AddComponent<engine::ui::Text>();
  text.font = source.font;
  text.fontSize = source.fontSize;
  text.fontStyle = source.fontStyle;
  text.alignment = source.alignment;
  text.horizontalOverflow = source.horizontalOverflow;
  text.verticalOverflow = source.verticalOverflow;
  // The copy takes no pointer hits, so it cannot block a control beneath it while it floats.
  text.raycastTarget = false;
  return text;
}

}  // namespace

void FloatText(const engine::ui::Text& source, std::string text, engine::Color color, FloatingLook look) {
  engine::ui::Text& effect = CopyText(source);
  effect.text = std::move(text);
  effect.color = color;
  auto& transform = *effect.Owner().GetComponent<engine::ui::RectTransform>();
  transform.localScale = {kStartScale, kStartScale, kStartScale};
  effect.Owner().SetActive(true);
  engine::TweenScale(transform, look.scale, kScaleSeconds).SetEase(engine::Ease::OutBounce);
  engine::TweenAnchorPos(transform, transform.anchoredPosition + engine::Vector2{0, look.rise}, kRiseSeconds);
  // The callback runs about 2.5 s later, when the copy may already be gone with its parent, so it
  // holds a reference to check rather than a bare pointer.
  const engine::Ref<engine::Object> object(&effect.Owner());
  engine::TweenFade(effect, 0, kFadeSeconds).SetDelay(kFadeDelay).OnComplete([object] {
    if (engine::Object* live = object.Get()) {
      live->Destroy();
    }
  });
}

}  // namespace ludo::board
