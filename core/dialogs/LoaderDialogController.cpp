// SPDX-License-Identifier: MIT
#include "core/dialogs/LoaderDialogController.h"

#include <string>

#include "core/Constant.h"
#include "core/dialogs/DialogWidgets.h"
#include "core/quillet/Extensions.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace ludo {
namespace {

constexpr double kDotSeconds = 0.3;
constexpr int kMostDots = 3;

}  // namespace

void LoaderDialogController::Show(std::string_view LoadingMessage) {
  Owner().SetActive(true);
  if (engine::App::Current().ActiveScreen() != Constant::SCENE_SPLASH) {
    SetActiveOf(ImgAppLogo, false);
  }
  if (engine::ui::Text* text = TxtLoading.Get()) {
    text->text = std::string(LoadingMessage);
  }
  // A new message always starts its dots from one; a blank one has none.
  StopRoutine(dots_);
  if (Quillet::Extensions::IsNullOrEmpty(LoadingMessage)) {
    SetActiveOf(TxtLoadingDot, false);
    return;
  }
  SetActiveOf(TxtLoadingDot, true);
  dots_ = StartRoutine(AnimateDots());
}

void LoaderDialogController::Hide() {
  StopRoutine(dots_);
  Owner().SetActive(false);
}

engine::Routine LoaderDialogController::AnimateDots() {
  for (int dots = 1;; dots = dots % kMostDots + 1) {
    if (engine::ui::Text* text = TxtLoadingDot.Get()) {
      text->text = std::string(static_cast<std::size_t>(dots), '.');
    }
    co_await engine::Seconds(kDotSeconds);
  }
}

LoaderDialogController& BuildLoaderDialog(engine::ui::RectTransform& parent) {
  engine::ui::RectTransform& root = AddDialogRoot(parent, "LoaderDialog");
  auto& loader = root.Owner().AddComponent<LoaderDialogController>();
  // On the splash the logo stands exactly on the screen's own, so the player sees one, undimmed; the
  // message goes below it.
  loader.ImgAppLogo = engine::Ref<engine::ui::Image>(
      &AddImage(root, "ImgAppLogo", kAppIconSprite, kSplashLogoPosition, kSplashLogoSize));
  engine::ui::Text& message = AddText(root, "TxtLoading", {0, -260}, {960, 90}, 48);
  message.color = engine::Color::White();
  loader.TxtLoading = engine::Ref<engine::ui::Text>(&message);
  engine::ui::Text& dots = AddText(root, "TxtLoadingDot", {0, -330}, {200, 90}, 64);
  dots.color = engine::Color::White();
  loader.TxtLoadingDot = engine::Ref<engine::ui::Text>(&dots);
  return loader;
}

}  // namespace ludo
