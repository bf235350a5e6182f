// SPDX-License-Identifier: MIT
#include "match/result/CongratulationAnim.h"

#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"

namespace ludo {
namespace {

// Where the banner flies in from, below its place.
constexpr engine::Vector2 kFlyFrom{0, -400};

}  // namespace

// Shows the object before checking the references, so a missing panel or destination leaves it
// visible but unanimated. Otherwise the panel is put back to its starting pose and one sequence
// carries it in.
void CongratulationAnim::InitVictoryPanel() {
  Owner().SetActive(true);
  engine::ui::RectTransform* panel = VictoryPanel.Get();
  const engine::ui::RectTransform* target = destination.Get();
  if (panel == nullptr || target == nullptr) {
    return;
  }
  // Earlier tweens end before place and scale are reset; left running, they would pull the panel
  // away from the new start.
  engine::KillTweens(*panel);
  // The landing place is read on each call: a destination at (0, 0) starts the flight at (0,
  // -400).
  panel->anchoredPosition = target->anchoredPosition + kFlyFrom;
  panel->localScale = {1, 1, 1};
  engine::TweenSequence(*panel)
      .Append(engine::TweenAnchorPos(*panel, target->anchoredPosition, kFlySeconds)
                  .SetEase(engine::Ease::OutBounce))
      .Join(engine::TweenScale(*panel, kFlyScale, kFlySeconds).SetEase(engine::Ease::OutBounce))
      .Append(engine::TweenScale(*panel, 1.0f, kSettleSeconds).SetEase(engine::Ease::InBounce));
}

CongratulationAnim& BuildCongratulationAnim(engine::ui::RectTransform& parent, engine::Vector2 at) {
  engine::ui::RectTransform& root = Stretch(engine::ui::CreateUiObject("WinLosePanel", parent));
  auto& banner = root.Owner().AddComponent<CongratulationAnim>();
  // An object without a picture, which only marks where the panel lands.
  engine::ui::RectTransform& destination = engine::ui::CreateUiObject("Destination", root);
  destination.anchoredPosition = at;
  banner.destination = engine::Ref<engine::ui::RectTransform>(&destination);
  engine::ui::Image& victory =
      AddImage(root, "VictoryPanel", "GamePlay/Start/victory", at + kFlyFrom, ui::kTheme.resultBanner);
  victory.raycastTarget = false;
  banner.VictoryPanel = engine::Ref<engine::ui::RectTransform>(&victory.Transform());
  root.Owner().SetActive(false);
  return banner;
}

}  // namespace ludo
