// SPDX-License-Identifier: MIT
#include "lobby/MarqueeNotificationController.h"

#include <string>

#include "core/ui/Theme.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"

namespace ludo {

using engine::ui::RectTransform;

// Scrolls one message across a band at the top of a canvas and hides the band afterwards.
// ShowMarquee activates the band, sets the text and starts the StartMarquee routine, which waits,
// shows and measures the text, then hands over to a tween sequence whose completion calls
// ResetMarquee. The members routine_ and sequence_ hold the two stages, so a new message or a
// reset can stop either of them. BuildMarqueeNotification creates the objects and fills the two
// references the routine needs.
void MarqueeNotificationController::ShowMarquee(std::string_view message) {
  Owner().SetActive(true);
  SetText(TxtNotification, message);
  if (IsRunning(routine_)) {
    StopRoutine(routine_);
  }
  routine_ = StartRoutine(StartMarquee());
}

// The text is anchored to the band's right edge and its pivot is its own right end, so x must
// exceed the width to hide it: a text 400 wide goes to x = 500, which leaves its left end 100 past
// the edge.
void MarqueeNotificationController::PlaceText() {
  engine::ui::Text* text = TxtNotification.Get();
  if (text == nullptr) {
    return;
  }
  RectTransform& rect = text->Transform();
  rect.pivot = {1, 0.5f};
  rect.anchoredPosition = {rect.Rect().width + kStartGap, 0};
}

engine::Routine MarqueeNotificationController::StartMarquee() {
  co_await engine::Seconds(kStartDelay);
  engine::ui::Text* text = TxtNotification.Get();
  const RectTransform* destination = MarqueeDestination.Get();
  // Ends the run without a sequence when either reference is empty; the band then stays active
  // until ResetMarquee or another message.
  if (text == nullptr || destination == nullptr) {
    co_return;
  }
  RectTransform& rect = text->Transform();
  text->Owner().SetActive(true);
  // Its width comes from the fitter, which sizes only what is shown.
  engine::ui::LayoutRebuilder::ForceRebuild(rect);
  PlaceText();
  // A sequence from an earlier message may still be moving this same text, so it is ended before
  // its handle is overwritten.
  if (sequence_.IsActive()) {
    sequence_.Kill();
  }
  sequence_ = engine::TweenSequence(rect);
  sequence_.AppendInterval(kPause)
      .Append(engine::TweenMove(rect, destination->Position(), kCrossing).SetEase(engine::Ease::Linear))
      .SetLoops(kLoops)
      .OnStart([self = engine::Ref<MarqueeNotificationController>(this)] {
        // The callbacks hold a Ref instead of a bare this, so nothing is called on a component
        // that has gone in the meantime.
        if (MarqueeNotificationController* alive = self.Get()) {
          alive->PlaceText();
        }
      })
      .OnComplete([self = engine::Ref<MarqueeNotificationController>(this)] {
        if (MarqueeNotificationController* alive = self.Get()) {
          alive->ResetMarquee();
        }
      });
}

// Works at any stage of a run: the sequence and the routine are each stopped only if active, so a
// call with nothing running just hides the objects.
void MarqueeNotificationController::ResetMarquee() {
  if (engine::ui::Text* text = TxtNotification.Get()) {
    text->Owner().SetActive(false);
    if (auto* fitter = text->Owner().GetComponent<engine::ui::ContentSizeFitter>()) {
      fitter->SetEnabled(true);
    }
  }
  if (sequence_.IsActive()) {
    sequence_.Kill();
  }
  if (IsRunning(routine_)) {
    StopRoutine(routine_);
  }
  Owner().SetActive(false);
}

MarqueeNotificationController& BuildMarqueeNotification(RectTransform& parent) {
  RectTransform& band = engine::ui::CreateUiObject("Marquee", parent);
  band.anchorMin = {0, 1};
  band.anchorMax = {1, 1};
  band.pivot = {0.5f, 1};
  band.sizeDelta = {0, ui::kTheme.marqueeHeight};
  auto& strip = band.Owner().AddComponent<engine::ui::Image>();
  strip.color = ui::kTheme.tickerStrip;
  strip.raycastTarget = false;
  band.Owner().AddComponent<engine::ui::RectMask2D>();
  auto& marquee = band.Owner().AddComponent<MarqueeNotificationController>();

  RectTransform& destination = engine::ui::CreateUiObject("MarqueeDestination", band);
  // A point of no size in the middle of the left edge. The text's pivot lands on it, so the move
  // ends with the whole message past that edge.
  destination.anchorMin = destination.anchorMax = {0, 0.5f};
  destination.sizeDelta = {0, 0};
  marquee.MarqueeDestination = engine::Ref<RectTransform>(&destination);

  RectTransform& textRect = engine::ui::CreateUiObject("TxtNotification", band);
  textRect.anchorMin = textRect.anchorMax = {1, 0.5f};
  textRect.sizeDelta = {0, ui::kTheme.marqueeHeight};
  engine::ui::Text& text = AddText(textRect, ui::kTheme.tickerText);
  text.horizontalOverflow = engine::ui::Text::HorizontalWrapMode::Overflow;
  textRect.Owner().AddComponent<engine::ui::ContentSizeFitter>().horizontalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  textRect.Owner().SetActive(false);
  marquee.TxtNotification = engine::Ref<engine::ui::Text>(&text);
  band.Owner().SetActive(false);
  return marquee;
}

}  // namespace ludo
