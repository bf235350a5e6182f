// SPDX-License-Identifier: MIT
// "Leave the game?", opened by the back key (ApplicationDialogManager). It pops open; when it becomes
// active it moves itself to the top of its canvas. BtnConfirm plays BUTTON_CLICK and asks the host to quit
// (App::RequestQuit); BtnCancel plays BUTTON_CLICK and pops it closed.
#pragma once

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class ExitGameDialogController final : public ui::DialogController<ExitGameDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnConfirm;
  engine::Ref<engine::ui::Button> BtnCancel;

  // Pops MainPanel open, the dialog active from the animation's start; again when already open.
  void InitDialog();
  // Deactivates the dialog at once.
  void HideDialog();

 private:
  void OnEnable() override;
  void Confirmed();
  void Cancelled();
};

// The dialog "ExitGameDialog" under `parent`, inactive: a dimmed screen with "MainPanel" holding
// "TxtTitle", "TxtMessage" and "Buttons" with "BtnConfirm" and "BtnCancel".
ExitGameDialogController& BuildExitGameDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
