// SPDX-License-Identifier: MIT
#include "core/animation/PopDialog.h"

#include "core/animation/AnimationController.h"
#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

// Starts up to two separate sequences on each activation: the shared pop of the transform and, if
// there is a content-size fitter, one that only switches the fitter off and, after this pause, on
// again.
constexpr double kFitterPause = 0.3;

}  // namespace

void PopDialog::OnEnable() {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(transform != nullptr);
  AnimationController::PopDialog(*transform);
  if (auto* fitter = Owner().GetComponent<engine::ui::ContentSizeFitter>()) {
    // The callbacks run later, when the fitter may already be destroyed, so they reach it through
    // a Ref and test it each time.
    const engine::Ref<engine::ui::ContentSizeFitter> held(fitter);
    engine::TweenSequence()
        .OnStart([held] {
          if (auto* alive = held.Get()) {
            alive->SetEnabled(false);
          }
        })
        .AppendInterval(kFitterPause)
        .AppendCallback([held] {
          if (auto* alive = held.Get()) {
            alive->SetEnabled(true);
          }
        });
  }
}

}  // namespace ludo
