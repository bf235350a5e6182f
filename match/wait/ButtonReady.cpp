// SPDX-License-Identifier: MIT
#include "match/wait/ButtonReady.h"

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

// Switches a button between a pulsing invitation and a cancel state, and builds it hidden. Showing
// it goes through SetIsReady(false), so a new showing starts from the not-ready look whatever the
// state was before. SetIsReady changes flag, tween, picture and caption together; hiding only ends
// the pulse and leaves the flag until the next showing.
void ButtonReady::SetActive(bool value) {
  Owner().SetActive(value);
  if (value) {
    SetIsReady(false);
  } else if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) {
    engine::KillTweens(*rect);
  }
}

void ButtonReady::SetIsReady(bool value) {
  isReady_ = value;
  auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) {
    return;
  }
  // The pulse loops without end, so nothing but this stops it; a second call with false would
  // otherwise start another pulse on top of the running one.
  engine::KillTweens(*rect);
  if (!value) {
    engine::TweenScale(*rect, kPulseScale, kPulseSeconds).SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (auto* image = Owner().GetComponent<engine::ui::Image>()) {
    image->sprite = NamedSprite(value ? ImgCancel : ImgReady);
  }
  SetCaption(Button, value ? kCancelText : kReadyText);
}

ButtonReady& BuildButtonReady(engine::ui::RectTransform& parent, engine::Vector2 position) {
  engine::ui::Image& image =
      AddImage(parent, "BtnReady", ButtonReady::ImgReady, position, ui::kTheme.wideButton);
  engine::ui::Text& caption =
      AddText(Stretch(engine::ui::CreateUiObject("Caption", image.Transform())), ui::kTheme.caption);
  caption.text = std::string(ButtonReady::kReadyText);
  auto& button = image.Owner().AddComponent<engine::ui::Button>();
  auto& ready = image.Owner().AddComponent<ButtonReady>();
  ready.Button = engine::Ref<engine::ui::Button>(&button);
  image.Owner().SetActive(false);
  return ready;
}

}  // namespace ludo
