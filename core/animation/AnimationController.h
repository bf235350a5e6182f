// SPDX-License-Identifier: MIT
// The shared motion of dialogs: every dialog opens and closes in one of three styles and may pop when it
// shows. The tweens belong to the tween manager and end with their transforms; nothing here keeps state.
//
// Callbacks run later, from the tweens: pass ones that reach screen objects through Refs.
#pragma once

#include <functional>

#include "engine/json/Enum.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

ENGINE_ENUM(AnimationStyle, int, Pop = 0, LeftSlide = 1, RightSlide = 2)

class AnimationController {
 public:
  AnimationController() = delete;

  // Seconds: the base duration of the open and close animations.
  static constexpr float Speed = 0.35f;

  // Sets the image on the transform's object (if any) to alpha 1 and stops its fades, then kills every
  // tween of the transform.
  //   Pop         a sequence that, when it starts at the next tween update, puts the anchored x at 0 and
  //               the scale at (0.5, 0.5, 1) and runs OnOpen, then scales to 1 over Speed (out-back).
  //   LeftSlide   scale 1, anchored x at minus the screen width in pixels, OnOpen at once, then the
  //               anchored x to 0 over Speed (out-back).
  //   RightSlide  the same from plus the screen width.
  // Any other value animates nothing and never runs OnOpen.
  static void OpenAnimate(engine::ui::RectTransform& transform, AnimationStyle OpenStyle,
                          std::function<void()> OnOpen);
  //   Pop         scale to 1.05 over Speed / 2 (in-back); then, together, the image (if any) fades to 0.2
  //               over Speed / 1.5 and the scale goes to 0.5 over Speed / 2; OnClose when that scale ends.
  //   LeftSlide   anchored x to minus the screen width over Speed (in-back), then OnClose.
  //   RightSlide  the same towards plus the screen width.
  // Any other value animates nothing and never runs OnClose: the dialog stays open.
  static void CloseAnimate(engine::ui::RectTransform& transform, AnimationStyle CloseStyle,
                           std::function<void()> OnClose);
  // A sequence that sets the scale to 0.9 when it starts and scales to 1 over 0.35 s (out-back).
  static void PopDialog(engine::ui::RectTransform& dialog);
};

}  // namespace ludo
