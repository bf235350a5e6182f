// SPDX-License-Identifier: MIT
// "Leave the game?", opened by the back key (ApplicationDialogManager). It pops open; when it becomes
// active it moves itself to the top of its canvas. BtnConfirm plays BUTTON_CLICK and asks the host to quit
// (App::RequestQuit); BtnCancel plays BUTTON_CLICK and pops it closed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class ExitGameDialogController final : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> BtnConfirm;
  engine::Ref<engine::ui::Button> BtnCancel;
  engine::Ref<engine::ui::RectTransform> MainPanel;

  // Pops MainPanel open, the dialog active from the animation's start; again when already open.
  void InitDialog();
  // Deactivates the dialog at once.
  void HideDialog();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Confirmed();
  void Cancelled();

  engine::Subscription confirm_;
  engine::Subscription cancel_;
};

// The dialog "ExitGameDialog" under `parent`, inactive: a dimmed screen with "MainPanel" holding
// "TxtTitle", "TxtMessage", "BtnConfirm" and "BtnCancel".
ExitGameDialogController& BuildExitGameDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
