// SPDX-License-Identifier: MIT
#include "match/turbo/TurboNumberItem.h"

#include <string>
#include <utility>

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

// Shows one number as a tile that can be dimmed, made to blink or covered by a skipped mark.
// BuildTurboNumberItem makes it inactive and blank; Init then switches it on and sets number,
// state and mark. SetState fades the opacity while SetBlink changes colour and scale, and dimming
// ends a blink first.
constexpr std::string_view kNumberSprite = "GamePlay/turbo_number";
constexpr std::string_view kSkipSprite = "GamePlay/turbo_skip";
// The number's text on the white and the yellow ground.
constexpr engine::Color kValueColor{0.1f, 0.1f, 0.15f, 1};

}  // namespace

// Dereferences without a check: the component must sit on a UI object, as the builder ensures by
// adding it to the background's.
engine::ui::RectTransform& TurboNumberItem::Rect() const {
  return *Owner().GetComponent<engine::ui::RectTransform>();
}

void TurboNumberItem::Init(const DNumbers& data) {
  SetActive(true);
  SetText(txtValue, std::to_string(data.Number));
  _Index = data.Index;
  _number = data.Number;
  SetState(data.IsActive, {});
  SetAsSkiped(data.IsSkip);
}

void TurboNumberItem::SetState(bool value, std::function<void()> OnFade) {
  // The blink goes first, so that the tile is white and at its normal size while it fades.
  if (!value) {
    SetBlink(false);
  }
  const float alpha = value ? 1 : kInactiveAlpha;
  if (engine::ui::Image* background = ImgBg.Get()) {
    engine::TweenFade(*background, alpha, kFadeSeconds);
  }
  // Without a text there is no tween to carry the callback, so it runs at once, before SetState
  // returns. Callers must allow for that.
  engine::ui::Text* text = txtValue.Get();
  if (text == nullptr) {
    RunAction(OnFade);
    return;
  }
  engine::TweenFade(*text, alpha, kFadeSeconds).OnComplete([OnFade = std::move(OnFade)] {
    RunAction(OnFade);
  });
}

void TurboNumberItem::SetBlink(bool value) {
  _blinking = value;
  engine::ui::RectTransform& rect = Rect();
  // The pulse loops without end, so it has to be killed here. It may stop anywhere between 1 and
  // 1.05, hence the scale is set back.
  engine::KillTweens(rect);
  rect.localScale = {1, 1, 1};
  if (engine::ui::Image* background = ImgBg.Get()) {
    // Only the colour changes: a tile dimmed to 0.5 keeps that opacity when it turns yellow or
    // white.
    const float alpha = background->color.a;
    background->color = value ? kBlinkColor : engine::Color::White();
    background->color.a = alpha;
  }
  if (value) {
    engine::TweenScale(rect, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void TurboNumberItem::SetAsSkiped(bool value) {
  // The qualifier is needed because the member SetActive(bool) hides the free function of the same
  // name.
  ludo::SetActive(SkipedPanel, value);
}

void TurboNumberItem::SetActive(bool value) {
  Owner().SetActive(value);
}

TurboNumberItem& BuildTurboNumberItem(engine::ui::RectTransform& parent, std::string name,
                                      engine::Vector2 size) {
  engine::ui::Image& background = AddImage(parent, std::move(name), kNumberSprite, {0, 0}, size);
  engine::ui::Text& value =
      AddText(Stretch(engine::ui::CreateUiObject("txtValue", background.Transform())), ui::kTheme.heading);
  value.color = kValueColor;
  engine::ui::Image& skipped = AddImage(background.Transform(), "SkipedPanel", kSkipSprite, {0, 0}, size);
  skipped.raycastTarget = false;
  skipped.Owner().SetActive(false);
  auto& item = background.Owner().AddComponent<TurboNumberItem>();
  item.ImgBg = engine::Ref<engine::ui::Image>(&background);
  item.txtValue = engine::Ref<engine::ui::Text>(&value);
  item.SkipedPanel = engine::Ref<engine::Object>(&skipped.Owner());
  // Stays inactive until Init, so an item that is only a template is never shown.
  background.Owner().SetActive(false);
  return item;
}

}  // namespace ludo
