// SPDX-License-Identifier: MIT
#include "core/dialogs/ToastController.h"

#include <string>

#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

// Shows short messages that pop in and, on request, fade out and destroy themselves. ReplaceToast
// clears the toasts in the caller's list, builds a new one next to the template and calls Show on
// it. Show animates the object in goToast, which BuildToast points at the controller's own object.
constexpr double kPopSeconds = 0.35;
constexpr float kPopFromScale = 0.6f;
constexpr double kStaySeconds = 3;
constexpr double kFadeSeconds = 0.35;

}  // namespace

void ToastController::Show(std::string_view ToastMessage, bool IsAutoHide) {
  engine::Object* toast = goToast.Get();
  if (toast == nullptr) {
    engine::LogWarning("ToastController: the toast is gone; message dropped");
    return;
  }
  auto* transform = toast->GetComponent<engine::ui::RectTransform>();
  auto* group = toast->GetComponent<engine::ui::CanvasGroup>();
  // The animation needs both components on the toast object; BuildToast adds the CanvasGroup for
  // this.
  ENGINE_VERIFY(transform != nullptr && group != nullptr);
  if (auto* text = toast->GetComponentInChildren<engine::ui::Text>(engine::Inactive::Include)) {
    text->text = std::string(ToastMessage);
  }
  toast->SetActive(true);
  // Alpha and scale are reset so that a toast shown again starts opaque and at 0.6 of its size,
  // whatever an earlier animation left behind.
  group->alpha = 1;
  transform->localScale = {kPopFromScale, kPopFromScale, kPopFromScale};

  engine::SequenceHandle sequence = engine::TweenSequence(*toast);
  sequence.Append(engine::TweenScale(*transform, 1, kPopSeconds).SetEase(engine::Ease::OutBounce));
  // The steps run one after another: 0.35 s pop, 3 s stay, 0.35 s fade, so the toast is destroyed
  // after about 3.7 s. Without IsAutoHide only the pop plays and the toast stays.
  if (IsAutoHide) {
    // The callback captures its own copy of the Ref and not this, since the controller can sit on
    // the very object being destroyed.
    sequence.AppendInterval(kStaySeconds)
        .Append(engine::TweenFade(*group, 0, kFadeSeconds).SetEase(engine::Ease::Linear))
        .AppendCallback([gone = goToast] {
          if (engine::Object* alive = gone.Get()) {
            alive->Destroy();
          }
        });
  }
}

void ToastController::Hide() {
  if (engine::Object* toast = goToast.Get()) {
    toast->SetActive(false);
  }
}

void ReplaceToast(const engine::Ref<ToastController>& templateToast,
                  std::vector<engine::Ref<engine::Object>>& shown, std::string_view message,
                  bool IsAutoHide) {
  // Toasts that already faded out and destroyed themselves leave empty refs here, which are
  // skipped.
  for (const engine::Ref<engine::Object>& toast : shown) {
    if (engine::Object* alive = toast.Get()) {
      alive->Destroy();
    }
  }
  shown.clear();
  const ToastController* model = templateToast.Get();
  // The template supplies only the parent; the look of the new toast comes from BuildToast. The
  // old toasts are gone by now even if the new message is dropped.
  engine::Object* parent = model != nullptr ? model->Owner().Parent() : nullptr;
  if (parent == nullptr) {
    engine::LogWarning("ShowToast: no toast template; message dropped: " + engine::Excerpt(message));
    return;
  }
  ToastController& toast = BuildToast(*parent);
  toast.Owner().SetActive(true);
  shown.emplace_back(&toast.Owner());
  toast.Show(message, IsAutoHide);
}

ToastController& BuildToast(engine::Object& parent) {
  auto* parentRect = parent.GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(parentRect != nullptr);
  engine::ui::Image& panel = AddImage(*parentRect, "Toast", ui::kTheme.panelSprite, {}, ui::kTheme.toastSize);
  panel.color = ui::kTheme.toastPanel;
  panel.raycastTarget = false;
  engine::ui::RectTransform& rect = panel.Transform();
  // Both anchors share one point, so the toast keeps its fixed size, centred across the parent at
  // the theme's height.
  rect.anchorMin = rect.anchorMax = {0.5f, ui::kTheme.toastHeightAnchor};
  engine::Object& toast = rect.Owner();
  // Together with raycastTarget above, this lets taps reach whatever lies under the toast.
  toast.AddComponent<engine::ui::CanvasGroup>().blocksRaycasts = false;
  AddText(Stretch(engine::ui::CreateUiObject("TxtToast", rect), ui::kTheme.toastTextInset), ui::kTheme.toast);
  auto& controller = toast.AddComponent<ToastController>();
  controller.goToast = engine::Ref<engine::Object>(&toast);
  toast.SetActive(false);
  return controller;
}

}  // namespace ludo
