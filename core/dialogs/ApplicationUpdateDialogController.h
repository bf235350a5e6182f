// SPDX-License-Identifier: MIT
// "A new version is out": BtnUpdate opens the store link with the device's URL opener, BtnClose (shown unless
// the update is forceful) closes the dialog and runs OnCancelUpdate. Both play BUTTON_CLICK first. The dialog
// moves itself to the top of its canvas when it becomes active. On the desktop the Android link is opened.
#pragma once

#include <functional>

#include "core/models/VersionModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class ApplicationUpdateDialogController final
    : public ui::DialogController<ApplicationUpdateDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnUpdate;
  engine::Ref<engine::ui::Button> BtnClose;

  // Activates the dialog and listens to its buttons for this model and action, in place of any before.
  void InitDialog(const UpdateModel& updateModel, std::function<void()> OnCancelUpdate);

 private:
  void OnEnable() override;
  void UpdateClicked();
  void CloseClicked();

  UpdateModel model_;
  std::function<void()> onCancelUpdate_;
};

// The dialog "ApplicationUpdateDialog" under `parent`, inactive: a dimmed screen with "MainPanel" holding
// "ImgIcon", "TxtTitle", "TxtMessage", "BtnUpdate" and "BtnClose".
ApplicationUpdateDialogController& BuildApplicationUpdateDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
