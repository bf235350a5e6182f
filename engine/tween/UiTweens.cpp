// SPDX-License-Identifier: MIT
#include "engine/tween/UiTweens.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A getter and a setter that reach the widget through a Ref: a value of a widget that is gone reads as T{}
// and takes nothing (the manager kills the tween before that can happen).
template <class T, class Widget, class Read, class Write>
std::pair<std::function<T()>, std::function<void(T)>> Access(Widget& widget, Read read, Write write) {
  // Each closure holds its own Ref and its own copy of `read` or `write`, so neither depends on
  // the caller's locals once the tween runs frames later.
  return {[widget = Ref<Widget>(&widget), read] {
            const Widget* alive = widget.Get();
            return alive != nullptr ? read(*alive) : T{};
          },
          [widget = Ref<Widget>(&widget), write](T value) {
            if (Widget* alive = widget.Get()) {
              write(*alive, value);
            }
          }};
}

// T is deduced from `to` alone and decides which TweenTo overload runs. `read` and `write` must
// use the same property in the same space: the start value comes from one and the animated value
// goes to the other, so a mismatch would make the widget jump.
template <class T, class Widget, class Read, class Write>
TweenHandle TweenWidget(Widget& widget, T to, double duration, Read read, Write write) {
  auto [get, set] = Access<T>(widget, read, write);
  // `widget` converts to a TweenTarget naming the component, not its object, so KillTweens on the
  // object does not find this tween.
  return TweenTo(std::move(get), std::move(set), to, duration, widget);
}

}  // namespace

TweenHandle TweenMove(ui::RectTransform& transform, Vector3 to, double duration) {
  return TweenWidget(
      transform, to, duration, [](const ui::RectTransform& t) { return t.Position(); },
      [](ui::RectTransform& t, Vector3 position) { t.SetPosition(position); });
}

TweenHandle TweenLocalMove(ui::RectTransform& transform, Vector3 to, double duration) {
  return TweenWidget(
      transform, to, duration, [](const ui::RectTransform& t) { return t.LocalPosition(); },
      [](ui::RectTransform& t, Vector3 position) { t.SetLocalPosition(position); });
}

TweenHandle TweenAnchorPos(ui::RectTransform& transform, Vector2 to, double duration) {
  return TweenWidget(
      transform, to, duration, [](const ui::RectTransform& t) { return t.anchoredPosition; },
      [](ui::RectTransform& t, Vector2 position) { t.anchoredPosition = position; });
}

// Run beside a TweenAnchorPos on the same transform, both write x, and the one updated later in
// the frame wins.
TweenHandle TweenAnchorPosX(ui::RectTransform& transform, float to, double duration) {
  return TweenWidget(
      transform, to, duration, [](const ui::RectTransform& t) { return t.anchoredPosition.x; },
      [](ui::RectTransform& t, float x) { t.anchoredPosition.x = x; });
}

TweenHandle TweenScale(ui::RectTransform& transform, float to, double duration) {
  // The Vector3 argument selects the overload below, so this does not call itself. The axes need
  // not start equal: from (1, 2, 1) to 1.5, x and z grow while y shrinks.
  return TweenScale(transform, Vector3{to, to, to}, duration);
}

TweenHandle TweenScale(ui::RectTransform& transform, Vector3 to, double duration) {
  return TweenWidget(
      transform, to, duration, [](const ui::RectTransform& t) { return t.localScale; },
      [](ui::RectTransform& t, Vector3 scale) { t.localScale = scale; });
}

// The angle is treated as a plain number: from 350 to 10 it turns back through 340 degrees, and a
// 20 degree turn forwards needs `to` = 370.
TweenHandle TweenRotateZ(ui::RectTransform& transform, float to, double duration) {
  return TweenWidget(
      transform, to, duration, [](const ui::RectTransform& t) { return t.localEulerAngles.z; },
      [](ui::RectTransform& t, float degrees) { t.localEulerAngles.z = degrees; });
}

// Writes alpha and leaves red, green and blue alone, so a tint set meanwhile by other code
// survives.
TweenHandle TweenFade(ui::Graphic& graphic, float to, double duration) {
  return TweenWidget(
      graphic, to, duration, [](const ui::Graphic& g) { return g.color.a; },
      [](ui::Graphic& g, float alpha) { g.color.a = alpha; });
}

TweenHandle TweenFade(ui::CanvasGroup& group, float to, double duration) {
  return TweenWidget(
      group, to, duration, [](const ui::CanvasGroup& g) { return g.alpha; },
      [](ui::CanvasGroup& g, float alpha) { g.alpha = alpha; });
}

// Replaces the whole colour, alpha included: a `to` with alpha 1 also fades in a graphic that
// stands at 0. To change just the tint, pass the graphic's present alpha in `to`.
TweenHandle TweenColor(ui::Graphic& graphic, Color to, double duration) {
  return TweenWidget(
      graphic, to, duration, [](const ui::Graphic& g) { return g.color; },
      [](ui::Graphic& g, Color color) { g.color = color; });
}

// `amount` is stored as it arrives, with no clamp here.
TweenHandle TweenFillAmount(ui::Image& image, float to, double duration) {
  return TweenWidget(
      image, to, duration, [](const ui::Image& i) { return i.fillAmount; },
      [](ui::Image& i, float amount) { i.fillAmount = amount; });
}

TweenHandle TweenShakeScale(ui::RectTransform& transform, ShakeOptions shake) {
  // Access is called directly, with Vector3 spelled out, because a shake has no end value from
  // which TweenWidget could deduce T.
  auto [get, set] = Access<Vector3>(
      transform, [](const ui::RectTransform& t) { return t.localScale; },
      [](ui::RectTransform& t, Vector3 scale) { t.localScale = scale; });
  return TweenShake(std::move(get), std::move(set), std::move(shake), transform);
}

// Uses the same property as TweenLocalMove, so the two overwrite each other when run together on
// one transform; a TweenShakeScale can run beside it, as it writes localScale.
TweenHandle TweenShakePosition(ui::RectTransform& transform, ShakeOptions shake) {
  auto [get, set] = Access<Vector3>(
      transform, [](const ui::RectTransform& t) { return t.LocalPosition(); },
      [](ui::RectTransform& t, Vector3 position) { t.SetLocalPosition(position); });
  return TweenShake(std::move(get), std::move(set), std::move(shake), transform);
}

}  // namespace engine
