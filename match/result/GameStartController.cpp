// SPDX-License-Identifier: MIT
#include "match/result/GameStartController.h"

#include <utility>

#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"

namespace ludo {
namespace {

// Plays the start countdown as a chain of tween sequences, where each figure's sequence ends in a
// callback that starts the next step. SetActive(true) enters the chain at 3, StartAnimation walks
// it down to 0, and the word step ends by hiding the banner. The running sequence is kept in
// step_, so a new step or a restart can end it first. BuildGameStartPanel creates the pictures,
// their canvas groups and the anchors that the steps look up again each time.
constexpr engine::Vector3 kFigureEndScale{0.7f, 0.5f, 0.5f};
// The words come in from beyond the screen's sides to stand one over the other in its middle.
constexpr engine::Vector2 kGameFrom{-900, 130};
constexpr engine::Vector2 kGameTo{0, 130};
constexpr engine::Vector2 kStartFrom{900, -130};
constexpr engine::Vector2 kStartTo{0, -130};

// Gives null both for a reference that is empty or gone and for an object without a CanvasGroup,
// so callers need a single check.
engine::ui::CanvasGroup* GroupOf(const engine::Ref<engine::ui::RectTransform>& rect) {
  engine::ui::RectTransform* alive = rect.Get();
  return alive != nullptr ? alive->Owner().GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

// Makes an object without a picture whose anchoredPosition is read when the words start to slide.
engine::Ref<engine::ui::RectTransform> Anchor(engine::ui::RectTransform& parent, std::string name,
                                              engine::Vector2 at) {
  engine::ui::RectTransform& anchor = engine::ui::CreateUiObject(std::move(name), parent);
  anchor.anchoredPosition = at;
  return engine::Ref<engine::ui::RectTransform>(&anchor);
}

// The CanvasGroup is what the steps fade. Without it GroupOf gives null and StartAnimation returns
// before animating.
engine::Ref<engine::ui::RectTransform> Faded(engine::ui::RectTransform& parent, std::string name,
                                             std::string_view sprite, engine::Vector2 size) {
  engine::ui::Image& image = AddImage(parent, std::move(name), sprite, {}, size);
  image.raycastTarget = false;
  image.Owner().AddComponent<engine::ui::CanvasGroup>();
  return engine::Ref<engine::ui::RectTransform>(&image.Transform());
}

}  // namespace

// Hiding leaves step_ in place. Showing goes through StartAnimation(3), which kills that held
// sequence, so an interrupted count does not carry on beside the new one.
void GameStartController::SetActive(bool value) {
  if (!value) {
    Owner().SetActive(false);
    return;
  }
  Owner().SetAsLastSibling();
  Owner().SetActive(true);
  // The words of a count cut short wait unseen for the next one.
  for (const auto* word : {&Game, &StartWord}) {
    if (engine::ui::CanvasGroup* group = GroupOf(*word)) {
      group->alpha = 0;
    }
  }
  StartAnimation(3);
}

// Plays one step: a figure for a positive count, the words for 0 or less. An early return leaves
// the banner as it is, because only the last callback of the word step hides it.
void GameStartController::StartAnimation(int TimerCounter) {
  step_.Kill();
  engine::ui::RectTransform* count = TimerCount.Get();
  engine::ui::CanvasGroup* countGroup = GroupOf(TimerCount);
  if (count == nullptr || countGroup == nullptr) {
    return;
  }
  if (TimerCounter > 0) {
    // Counts 3, 2 and 1 give indexes 0, 1 and 2. A count above 3 turns negative and wraps to a
    // huge unsigned value, which the size check rejects, so the old picture stays.
    const std::size_t figure = static_cast<std::size_t>(3 - TimerCounter);
    if (auto* image = count->Owner().GetComponent<engine::ui::Image>();
        image != nullptr && figure < sprites.size()) {
      image->sprite = NamedSprite(sprites[figure]);
    }
    // The figure before ended at alpha 0.2 and a reduced scale, so both are reset for the new one.
    countGroup->alpha = 1;
    count->localScale = {1, 1, 1};
    // The hold and the fade take 0.4 + 0.5 = 0.9 s, the same as the scaling inserted at 0, so the
    // next step starts just as both finish.
    step_ = engine::TweenSequence(Owner())
                .AppendInterval(kFigureHold)
                .Append(engine::TweenFade(*countGroup, 0.2f, kFigureFade))
                .Insert(0, engine::TweenScale(*count, kFigureEndScale, kFigureSeconds))
                .AppendCallback([this, TimerCounter] { StartAnimation(TimerCounter - 1); });
    return;
  }
  engine::ui::RectTransform* game = Game.Get();
  engine::ui::RectTransform* start = StartWord.Get();
  engine::ui::CanvasGroup* gameGroup = GroupOf(Game);
  engine::ui::CanvasGroup* startGroup = GroupOf(StartWord);
  // Everything is checked before the first change, so a missing part cannot leave one word moved
  // and the other not.
  if (game == nullptr || start == nullptr || gameGroup == nullptr || startGroup == nullptr ||
      GamePositionStart.Get() == nullptr || GamePositionEnd.Get() == nullptr ||
      StartPositionStart.Get() == nullptr || StartPositionEnd.Get() == nullptr) {
    return;
  }
  game->anchoredPosition = GamePositionStart.Get()->anchoredPosition;
  start->anchoredPosition = StartPositionStart.Get()->anchoredPosition;
  game->Owner().SetActive(true);
  start->Owner().SetActive(true);
  gameGroup->alpha = 1;
  startGroup->alpha = 1;
  // The words arrive at 0.5 s, stand until 1.3 s and are gone at 1.3 + 0.7 = 2.0 s, when the
  // callback hides the banner. With three figures of 0.9 s before it, the whole run takes 4.7 s.
  step_ = engine::TweenSequence(Owner())
              .Insert(0, engine::TweenFade(*countGroup, 0, kCountFade))
              .Insert(0, engine::TweenAnchorPos(*game, GamePositionEnd.Get()->anchoredPosition, kWordSlide))
              .Insert(0, engine::TweenAnchorPos(*start, StartPositionEnd.Get()->anchoredPosition, kWordSlide))
              .Insert(kWordHold, engine::TweenFade(*gameGroup, 0, kWordFade))
              .Insert(kWordHold, engine::TweenFade(*startGroup, 0, kWordFade))
              .AppendCallback([this] { Owner().SetActive(false); });
}

GameStartController& BuildGameStartPanel(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = Stretch(engine::ui::CreateUiObject("GameStartPanel", parent));
  // Over the whole screen, whatever lays out the screen's other children.
  root.Owner().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  auto& banner = root.Owner().AddComponent<GameStartController>();
  banner.sprites = {"GamePlay/Start/count_3", "GamePlay/Start/count_2", "GamePlay/Start/count_1"};
  banner.TimerCount = Faded(root, "TimerCount", banner.sprites.front(), ui::kTheme.startFigure);
  banner.GamePositionStart = Anchor(root, "GamePositionStart", kGameFrom);
  banner.GamePositionEnd = Anchor(root, "GamePositionEnd", kGameTo);
  banner.StartPositionStart = Anchor(root, "StartPositionStart", kStartFrom);
  banner.StartPositionEnd = Anchor(root, "StartPositionEnd", kStartTo);
  banner.Game = Faded(root, "Game", "GamePlay/Start/word_game", ui::kTheme.startWordGame);
  banner.StartWord = Faded(root, "Start", "GamePlay/Start/word_start", ui::kTheme.startWordStart);
  // The words wait beyond the sides until the count is over.
  banner.Game.Get()->anchoredPosition = kGameFrom;
  banner.StartWord.Get()->anchoredPosition = kStartFrom;
  root.Owner().SetActive(false);
  return banner;
}

}  // namespace ludo
