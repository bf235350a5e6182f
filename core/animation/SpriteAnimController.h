// SPDX-License-Identifier: MIT
// A flip-book: while its object is active, its image shows the frames of animSprites one after another,
// 0.05 s each, wrapping to the first after the last. With no frames nothing is shown.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Sprite.h"

namespace ludo {

class SpriteAnimController final : public engine::Component {
 public:
  // The last one created; empty once it is gone.
  static engine::Ref<SpriteAnimController> Instance;

  std::vector<engine::ui::SpriteRef> animSprites;
  // Kept for callers; never called.
  std::function<void()> OnComplete;

 private:
  void Awake() override;
  void OnEnable() override;
  engine::Routine Animate();
};

}  // namespace ludo
