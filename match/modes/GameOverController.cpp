// SPDX-License-Identifier: MIT
#include "match/modes/GameOverController.h"

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

// Plays the closing banner and hides it again by itself. SetActive(true) raises and activates the
// object before Animate resets both words and starts their slides along with a delayed fade, whose
// last step deactivates the banner. Showing it again restarts the whole run.
void GameOverController::SetActive(bool value) {
  if (!value) {
    Owner().SetActive(false);
    return;
  }
  Owner().SetAsLastSibling();
  Owner().SetActive(true);
  Animate();
}

void GameOverController::Animate() {
  engine::ui::RectTransform* game = Game.Get();
  engine::ui::RectTransform* over = Over.Get();
  const engine::ui::RectTransform* gameStart = GamePositionStart.Get();
  const engine::ui::RectTransform* gameEnd = GamePositionEnd.Get();
  const engine::ui::RectTransform* overStart = OverPositionStart.Get();
  const engine::ui::RectTransform* overEnd = OverPositionEnd.Get();
  // All places are checked before anything is changed, so the words are never left half set up.
  if (!game || !over || !gameStart || !gameEnd || !overStart || !overEnd) {
    return;
  }
  auto* gameGroup = game->Owner().GetComponent<engine::ui::CanvasGroup>();
  auto* overGroup = over->Owner().GetComponent<engine::ui::CanvasGroup>();
  if (gameGroup == nullptr || overGroup == nullptr) {
    return;
  }
  // Ends what is left of an earlier run. If the banner were shown again after 1 s, the old
  // sequence would otherwise hide it 1 s into the new run.
  engine::KillTweens(Owner());
  engine::KillTweens(*game);
  engine::KillTweens(*over);
  engine::KillTweens(*gameGroup);
  engine::KillTweens(*overGroup);
  game->anchoredPosition = gameStart->anchoredPosition;
  over->anchoredPosition = overStart->anchoredPosition;
  game->Owner().SetActive(true);
  over->Owner().SetActive(true);
  // The previous run ended with both groups at 0, so without this the words would slide in unseen.
  gameGroup->alpha = 1;
  overGroup->alpha = 1;
  engine::TweenAnchorPos(*game, gameEnd->anchoredPosition, kSlideSeconds);
  engine::TweenAnchorPos(*over, overEnd->anchoredPosition, kSlideSeconds);
  // Runs beside the slides, leaving the words at rest from 0.5 s to 1.3 s. Join starts the second
  // fade with the first; Append would start it only at 2 s. The Owner as target lets
  // KillTweens(Owner()) find the sequence.
  engine::TweenSequence(engine::TweenTarget(Owner()))
      .AppendInterval(kFadeDelay)
      .Append(engine::TweenFade(*gameGroup, 0, kFadeSeconds))
      .Join(engine::TweenFade(*overGroup, 0, kFadeSeconds))
      .AppendCallback([this] { Owner().SetActive(false); });
}

}  // namespace ludo
