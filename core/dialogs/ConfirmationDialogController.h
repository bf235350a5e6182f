// SPDX-License-Identifier: MIT
// The two-button question. It opens and closes at once, without animation. Every button plays BUTTON_CLICK
// and hides the dialog; BtnConfirm then runs OnConfirmClick, BtnCancel OnCancelClick; BtnOff (the screen
// around the panel) and BtnClose only dismiss it.
#pragma once

#include <functional>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class ConfirmationDialogController final : public ui::DialogController<ConfirmationDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Text> TxtTitle;
  engine::Ref<engine::ui::Text> TxtMessage;
  engine::Ref<engine::ui::Button> BtnConfirm;
  engine::Ref<engine::ui::Button> BtnCancel;
  std::function<void()> OnConfirmClick;
  std::function<void()> OnCancelClick;

  // Keeps the actions, writes the texts, aligns the message and activates the dialog.
  void Show(std::string_view DialogTitle, std::string_view Message, std::string_view BtnConfirmName,
            std::string_view BtnCancelName, std::function<void()> OnConfirmClick,
            std::function<void()> OnCancelClick,
            engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
  // Deactivates the dialog.
  void Hide();

 private:
  void OnEnable() override;
  // Every button: the click, the dialog hidden, then the action (none for BtnOff and BtnClose).
  void Answer(const std::function<void()>& action);
};

// The dialog "ConfirmationDialog" under `parent`, inactive: "BtnOff" over the whole screen, then
// "MainPanel" with "BtnClose", "TxtTitle", "TxtMessage" and "Buttons" holding "BtnConfirm" and "BtnCancel".
ConfirmationDialogController& BuildConfirmationDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
