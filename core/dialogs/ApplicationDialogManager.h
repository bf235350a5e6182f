// SPDX-License-Identifier: MIT
// The hub of the shared dialogs, reached through ApplicationDialogManager::Instance. It lives on the
// splash screen's dialog canvas (BuildSharedDialogs) and keeps that canvas across screen loads, so every
// screen reports progress, questions and results through the same dialogs:
//
//   if (auto* dialogs = ApplicationDialogManager::Instance.Get()) dialogs->ShowLoader("Connecting");
//
// Each frame a press of the back key opens the exit dialog, on every screen but "_Game".
#pragma once

#include <functional>
#include <string_view>

#include "core/dialogs/ApplicationUpdateDialogController.h"
#include "core/dialogs/ConfirmationDialogController.h"
#include "core/dialogs/DataLoaderDialogController.h"
#include "core/dialogs/ExitGameDialogController.h"
#include "core/dialogs/InfoDialogController.h"
#include "core/dialogs/LoaderDialogController.h"
#include "core/models/VersionModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"

namespace ludo {

class ApplicationDialogManager final : public engine::Component {
 public:
  // The live hub: set each time it becomes active; empty once it is gone.
  static engine::Ref<ApplicationDialogManager> Instance;

  engine::Ref<LoaderDialogController> LoaderDialog;
  engine::Ref<InfoDialogController> InfoDialog;
  engine::Ref<ConfirmationDialogController> ConfirmationDialog;
  engine::Ref<ExitGameDialogController> ExitGameDialog;
  engine::Ref<ApplicationUpdateDialogController> ApplicationUpdateDialog;
  engine::Ref<DataLoaderDialogController> DataLoaderDialog;

  void ShowLoader(std::string_view Message);
  void HideLoader();
  void ShowDataLoader();
  // Nothing when the data loader is not shown.
  void HideDataLoader();
  void ShowInfoDialog(std::string_view DialogTital, std::string_view Message, std::string_view ButtonAction,
                      std::function<void()> OnClickActionButton, engine::ui::SpriteRef Icon = nullptr,
                      bool IsShowOkBtn = true);
  void HideInfoDialog();
  // The message is always centred, whatever `alignment` says.
  void ShowConfirmationDialog(std::string_view DialogTitle, std::string_view Message,
                              std::string_view BtnConfirmName, std::string_view BtnCancelName,
                              std::function<void()> OnConfirmClick, std::function<void()> OnCancelClick,
                              engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);
  void HideConfirmationDialog();
  void HideExitGameDialog();
  void ShowUpdateDialog(const UpdateModel& updateModel, std::function<void()> OnCancelUpdate);

 private:
  void OnEnable() override;
  void Update() override;
};

// The loaders of the live hub and the toast of the live ApplicationManager, for code that runs whether or
// not they are built (server replies, start-up steps): nothing happens while there is none.
namespace dialogs {
void ShowLoader(std::string_view Message);
void HideLoader();
void ShowDataLoader();
void HideDataLoader();
// False when there is no ApplicationManager to show it.
bool ShowToast(std::string_view Message);
}  // namespace dialogs

// Where toasts go on the dialog canvas: a layer drawn over every dialog.
inline constexpr std::string_view kToastLayer = "Toasts";

// Builds the persistent dialog canvas "SharedDialogs" (a root, drawn over the screens' canvases) with every
// shared dialog and the toast layer, and returns its hub. Call it from the splash screen's builder; a
// second call while a hub lives builds nothing and returns that hub.
ApplicationDialogManager& BuildSharedDialogs();

}  // namespace ludo
