// SPDX-License-Identifier: MIT
// Tweens of widgets. Each one's target is the component it animates, so KillTweens(transform) ends the
// moves, scales, turns and shakes of a widget, while its image's fades and colours belong to the image.
// Like every tween (Tween.h) they read where the value stands when they start.
#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Shake.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace engine {

// The pivot on the screen (RectTransform::Position).
TweenHandle TweenMove(ui::RectTransform& transform, Vector3 to, double duration);
// The pivot in the parent's space (RectTransform::LocalPosition).
TweenHandle TweenLocalMove(ui::RectTransform& transform, Vector3 to, double duration);
TweenHandle TweenAnchorPos(ui::RectTransform& transform, Vector2 to, double duration);
// x alone: y is left to whatever else sets it.
TweenHandle TweenAnchorPosX(ui::RectTransform& transform, float to, double duration);
// localScale; a single number for all three axes.
TweenHandle TweenScale(ui::RectTransform& transform, float to, double duration);
TweenHandle TweenScale(ui::RectTransform& transform, Vector3 to, double duration);
// localEulerAngles.z in degrees, straight from the start to `to` (no wrapping at 360).
TweenHandle TweenRotateZ(ui::RectTransform& transform, float to, double duration);
// The alpha of an Image's or a Text's colour.
TweenHandle TweenFade(ui::Graphic& graphic, float to, double duration);
TweenHandle TweenFade(ui::CanvasGroup& group, float to, double duration);
TweenHandle TweenColor(ui::Graphic& graphic, Color to, double duration);
TweenHandle TweenFillAmount(ui::Image& image, float to, double duration);
// Shakes (Shake.h) of localScale and of the pivot in the parent's space.
TweenHandle TweenShakeScale(ui::RectTransform& transform, ShakeOptions shake);
TweenHandle TweenShakePosition(ui::RectTransform& transform, ShakeOptions shake);

}  // namespace engine
