// SPDX-License-Identifier: MIT
#include "match/result/YourTurnItem.h"

#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace ludo {

// Shows or hides the turn marker and runs its pulse. Each call first resets the scale and kills
// the running tweens, because a pulse cut off midway would leave the band enlarged, and a repeated
// show would stack a second endless tween on the first.
void YourTurnItem::SetActive(bool value) {
  auto& rect = *Owner().GetComponent<engine::ui::RectTransform>();
  rect.localScale = {1, 1, 1};
  engine::KillTweens(rect);
  Owner().SetActive(value);
  if (value) {
    engine::TweenScale(rect, kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

YourTurnItem& BuildYourTurnItem(engine::ui::RectTransform& parent, engine::Vector2 at) {
  engine::ui::Image& band = AddImage(parent, "YourTurn", ui::kTheme.buttonSprite, at, ui::kTheme.yourTurn);
  band.color = ui::kTheme.buttonFace;
  band.raycastTarget = false;
  AddText(Stretch(engine::ui::CreateUiObject("TxtYourTurn", band.Transform())), ui::kTheme.caption).text =
      "Your Turn";
  auto& item = band.Owner().AddComponent<YourTurnItem>();
  // Hidden through the object itself, since there is no pulse to end yet; the first
  // SetActive(true) starts one.
  band.Owner().SetActive(false);
  return item;
}

}  // namespace ludo
