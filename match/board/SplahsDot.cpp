// SPDX-License-Identifier: MIT
#include "match/board/SplahsDot.h"

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ludo::board {

void SplahsDot::OnEnable() {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  auto* image = Owner().GetComponent<engine::ui::Image>();
  if (transform == nullptr || image == nullptr) {
    return;
  }
  // If the dot is shown again within the 1.5 s, the earlier fade would still be running, and its
  // completion would hide the dot in the middle of the new splash.
  engine::KillTweens(*transform);
  engine::KillTweens(*image);
  image->color.a = 1;
  transform->localScale = {1, 1, 1};
  engine::TweenScale(*transform, 0.0f, kSeconds).SetEase(engine::Ease::InOutBounce);
  const engine::Ref<engine::Object> dot(&Owner());
  engine::TweenFade(*image, 0, kSeconds).OnComplete([dot] {
    if (engine::Object* object = dot.Get()) {
      // Hiding the object makes the next SetActive(true) a real change, which runs OnEnable and so
      // replays the splash.
      object->SetActive(false);
    }
  });
}

}  // namespace ludo::board
