// SPDX-License-Identifier: MIT
// The blocking loader: a message with dots that count 1, 2, 3, 1, ... every 0.3 s. The application logo
// shows on the splash screen only: Show hides it anywhere else, and it stays hidden.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class LoaderDialogController final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtLoading;
  engine::Ref<engine::ui::Text> TxtLoadingDot;
  engine::Ref<engine::ui::Image> ImgAppLogo;

  // Activates the loader and writes the message. A blank message shows no dots; any other starts the dots
  // afresh at one dot.
  void Show(std::string_view LoadingMessage);
  // Ends the dots and deactivates the loader; harmless when it is not shown.
  void Hide();

 private:
  engine::Routine AnimateDots();

  engine::RoutineHandle dots_;
};

// The loader "LoaderDialog" under `parent`, inactive: a dimmed screen with the logo "Logo/ImgAppLogo", the
// message "TxtLoading" and the dots "TxtLoadingDot" under it.
LoaderDialogController& BuildLoaderDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
