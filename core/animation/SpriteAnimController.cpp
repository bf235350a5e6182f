// SPDX-License-Identifier: MIT
#include "core/animation/SpriteAnimController.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace ludo {
namespace {

// Runs one routine per activation that puts the next sprite on the image and then waits this long.
constexpr double kFrameSeconds = 0.05;

}  // namespace

engine::Ref<SpriteAnimController> SpriteAnimController::Instance;

void SpriteAnimController::Awake() {
  // A later instance replaces an earlier one here.
  Instance = engine::Ref<SpriteAnimController>(this);
}

void SpriteAnimController::OnEnable() {
  auto* image = Owner().GetComponent<engine::ui::Image>();
  if (image == nullptr) {
    engine::LogWarning("SpriteAnimController: '" + Owner().Name() + "' has no image to animate");
    return;
  }
  image->SetEnabled(true);
  StartRoutine(Animate());
}

engine::Routine SpriteAnimController::Animate() {
  // The routine ends when the object is deactivated; the frames may be changed while it runs.
  for (std::size_t frame = 0; !animSprites.empty(); ++frame) {
    // Looked up again for each frame, since the image may have been removed during the wait.
    auto* image = Owner().GetComponent<engine::ui::Image>();
    if (image == nullptr) {
      co_return;
    }
    // Checked after each wait, because the list may have shrunk meanwhile. With three sprites,
    // frame 3 becomes 0.
    if (frame >= animSprites.size()) {
      frame = 0;
    }
    image->sprite = animSprites[frame];
    co_await engine::Seconds(kFrameSeconds);
  }
}

}  // namespace ludo
