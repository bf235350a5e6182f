// SPDX-License-Identifier: MIT
#include "core/animation/AnimationController.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

namespace ludo {
namespace {

using engine::Ease;
using engine::Ref;
using engine::ui::Image;
using engine::ui::RectTransform;

// Starts the open, close and pop tweens of dialogs and returns at once; what follows runs from
// tween callbacks. Those callbacks hold the transform through a Ref and test it, because the
// dialog may be gone by the time they run. A close leaves its end pose behind, half scale or a
// screen width to the side, so OpenAnimate puts both scale and position right before it animates.
constexpr float kCloseSwell = 1.05f;
constexpr float kCloseFade = 0.2f;
constexpr float kHalfScale = 0.5f;
constexpr float kPopFrom = 0.9f;
constexpr double kPopSeconds = 0.35;

float ScreenWidth() {
  return static_cast<float>(engine::Screen::Current().Width());
}

}  // namespace

void AnimationController::OpenAnimate(RectTransform& transform, AnimationStyle OpenStyle,
                                      std::function<void()> OnOpen) {
  if (Image* image = transform.Owner().GetComponent<Image>()) {
    // A close that was cut short may still be fading the image: stop it, or the reopened dialog stays dim.
    engine::KillTweens(*image);
    image->color.a = 1;
  }
  // A close still under way would go on pulling the scale or the anchored x against the opening
  // tween.
  engine::KillTweens(transform);
  switch (OpenStyle) {
    case AnimationStyle::Pop: {
      engine::SequenceHandle sequence = engine::TweenSequence();
      // The sequence has no target of its own, so it runs while the dialog is still inactive and OnOpen
      // can activate it.
      sequence
          .OnStart([target = Ref<RectTransform>(&transform), OnOpen = std::move(OnOpen)] {
            // The pose is set before OnOpen, so a dialog that OnOpen activates is already at half
            // size. The x must be reset because an earlier slide close leaves it a screen width
            // away.
            if (RectTransform* alive = target.Get()) {
              alive->anchoredPosition.x = 0;
              alive->localScale = {kHalfScale, kHalfScale, 1};
            }
            if (OnOpen) {
              OnOpen();
            }
          })
          .Append(engine::TweenScale(transform, 1, Speed).SetEase(Ease::OutBack));
      return;
    }
    case AnimationStyle::LeftSlide:
    case AnimationStyle::RightSlide:
      // A pop close ends at scale 0.5, and the slide tween moves only x, so the scale has to be
      // restored here.
      transform.localScale = {1, 1, 1};
      transform.anchoredPosition.x = OpenStyle == AnimationStyle::LeftSlide ? -ScreenWidth() : ScreenWidth();
      if (OnOpen) {
        OnOpen();
      }
      engine::TweenAnchorPosX(transform, 0, Speed).SetEase(Ease::OutBack);
      return;
  }
}

void AnimationController::CloseAnimate(RectTransform& transform, AnimationStyle CloseStyle,
                                       std::function<void()> OnClose) {
  switch (CloseStyle) {
    case AnimationStyle::Pop:
      // Two scale tweens of 0.175 s each run one after the other, so OnClose comes about 0.35 s
      // after the call.
      engine::TweenScale(transform, kCloseSwell, Speed * 0.5)
          .SetEase(Ease::InBack)
          .OnComplete([target = Ref<RectTransform>(&transform), OnClose = std::move(OnClose)] {
            RectTransform* alive = target.Get();
            if (alive == nullptr) {
              return;
            }
            if (Image* image = alive->Owner().GetComponent<Image>()) {
              // This fade takes about 0.23 s and the shrink beside it 0.175 s, so OnClose runs
              // while the image is still fading.
              engine::TweenFade(*image, kCloseFade, Speed / 1.5);
            }
            engine::TweenScale(*alive, kHalfScale, Speed * 0.5).OnComplete(OnClose);
          });
      return;
    case AnimationStyle::LeftSlide:
    case AnimationStyle::RightSlide:
      engine::TweenAnchorPosX(transform,
                              CloseStyle == AnimationStyle::LeftSlide ? -ScreenWidth() : ScreenWidth(), Speed)
          .SetEase(Ease::InBack)
          .OnComplete(std::move(OnClose));
      return;
  }
}

void AnimationController::PopDialog(RectTransform& dialog) {
  engine::TweenSequence()
      .OnStart([target = Ref<RectTransform>(&dialog)] {
        if (RectTransform* alive = target.Get()) {
          alive->localScale = {kPopFrom, kPopFrom, kPopFrom};
        }
      })
      .Append(engine::TweenScale(dialog, 1, kPopSeconds).SetEase(Ease::OutBack));
}

}  // namespace ludo
