// SPDX-License-Identifier: MIT
#include "core/dialogs/LoaderDialogController.h"

#include <string>

#include "core/Constant.h"
#include "core/quillet/Extensions.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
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
    SetActive(ImgAppLogo, false);
  }
  SetText(TxtLoading, LoadingMessage);
  // A new message always starts its dots from one; a blank one has none.
  StopRoutine(dots_);
  if (Quillet::Extensions::IsNullOrEmpty(LoadingMessage)) {
    SetActive(TxtLoadingDot, false);
    return;
  }
  SetActive(TxtLoadingDot, true);
  dots_ = StartRoutine(AnimateDots());
}

void LoaderDialogController::Hide() {
  StopRoutine(dots_);
  Owner().SetActive(false);
}

engine::Routine LoaderDialogController::AnimateDots() {
  for (int dots = 1;; dots = dots % kMostDots + 1) {
    SetText(TxtLoadingDot, std::string(static_cast<std::size_t>(dots), '.'));
    co_await engine::Seconds(kDotSeconds);
  }
}

LoaderDialogController& BuildLoaderDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "LoaderDialog", .panel = false, .bodyTop = ui::kTheme.SplashLogoTop()});
  auto& loader = frame.root.Owner().AddComponent<LoaderDialogController>();
  // On the splash the logo stands exactly on the screen's own, so the player sees one, undimmed; the
  // message goes below it. The logo's place stays when the logo hides, so the message stays where it was.
  ui::Column logo = ui::Column::On(frame.body.AddBox("Logo", ui::kTheme.splashLogo));
  loader.ImgAppLogo = logo.AddImage("ImgAppLogo", ui::kTheme.appIconSprite, ui::kTheme.splashLogo);
  loader.TxtLoading = frame.body.AddText("TxtLoading", ui::kTheme.onBackdrop);
  loader.TxtLoadingDot = frame.body.AddText("TxtLoadingDot", ui::kTheme.display);
  return loader;
}

}  // namespace ludo
