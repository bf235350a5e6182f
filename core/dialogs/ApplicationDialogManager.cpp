// SPDX-License-Identifier: MIT
#include "core/dialogs/ApplicationDialogManager.h"

#include <string>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/ui/Widgets.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"

namespace ludo {

using engine::Ref;

// Set by OnEnable. The functions in `dialogs` and BuildSharedDialogs reach the manager through
// Get() and test for null, so they may be called before it exists.
engine::Ref<ApplicationDialogManager> ApplicationDialogManager::Instance;

// Like the other forwarding methods here, this does nothing when its dialog reference is empty;
// the caller is not told.
void ApplicationDialogManager::ShowLoader(std::string_view Message) {
  if (LoaderDialogController* loader = LoaderDialog.Get()) {
    loader->Show(Message);
  }
}

void ApplicationDialogManager::HideLoader() {
  if (LoaderDialogController* loader = LoaderDialog.Get()) {
    loader->Hide();
  }
}

void ApplicationDialogManager::ShowDataLoader() {
  if (DataLoaderDialogController* loader = DataLoaderDialog.Get()) {
    loader->Show();
  }
}

void ApplicationDialogManager::HideDataLoader() {
  if (DataLoaderDialogController* loader = DataLoaderDialog.Get()) {
    loader->Hide();
  }
}

// The callback and the icon are moved on to the dialog. With no dialog the callback is dropped
// uncalled, so a caller must not depend on it to continue.
void ApplicationDialogManager::ShowInfoDialog(std::string_view DialogTital, std::string_view Message,
                                              std::string_view ButtonAction,
                                              std::function<void()> OnClickActionButton,
                                              engine::ui::SpriteRef Icon, bool IsShowOkBtn) {
  if (InfoDialogController* dialog = InfoDialog.Get()) {
    dialog->Show(DialogTital, Message, ButtonAction, std::move(OnClickActionButton), std::move(Icon),
                 IsShowOkBtn);
  }
}

void ApplicationDialogManager::HideInfoDialog() {
  if (InfoDialogController* dialog = InfoDialog.Get()) {
    dialog->Hide();
  }
}

// The alignment argument is ignored: the dialog is given MiddleCenter whatever the caller passes.
// As with the information dialog, neither callback runs when there is no dialog to show.
void ApplicationDialogManager::ShowConfirmationDialog(std::string_view DialogTitle, std::string_view Message,
                                                      std::string_view BtnConfirmName,
                                                      std::string_view BtnCancelName,
                                                      std::function<void()> OnConfirmClick,
                                                      std::function<void()> OnCancelClick,
                                                      engine::ui::TextAnchor /*alignment*/) {
  if (ConfirmationDialogController* dialog = ConfirmationDialog.Get()) {
    dialog->Show(DialogTitle, Message, BtnConfirmName, BtnCancelName, std::move(OnConfirmClick),
                 std::move(OnCancelClick), engine::ui::TextAnchor::MiddleCenter);
  }
}

void ApplicationDialogManager::HideConfirmationDialog() {
  if (ConfirmationDialogController* dialog = ConfirmationDialog.Get()) {
    dialog->Hide();
  }
}

void ApplicationDialogManager::HideExitGameDialog() {
  if (ExitGameDialogController* dialog = ExitGameDialog.Get()) {
    dialog->HideDialog();
  }
}

// Without an update dialog OnCancelUpdate is never called, so a start-up step that waits for it
// would not go on.
void ApplicationDialogManager::ShowUpdateDialog(const UpdateModel& updateModel,
                                                std::function<void()> OnCancelUpdate) {
  if (ApplicationUpdateDialogController* dialog = ApplicationUpdateDialog.Get()) {
    dialog->InitDialog(updateModel, std::move(OnCancelUpdate));
  }
}

// The manager enabled last becomes Instance, replacing an earlier one. Its object is kept across
// screens, so the references to the dialogs built beneath it go on serving after a screen change.
void ApplicationDialogManager::OnEnable() {
  Instance = Ref<ApplicationDialogManager>(this);
  Owner().KeepAcrossScreens();
}

// A back press opens the exit dialog on every screen but SCENE_GAME, where this method leaves the
// press alone. The press is tested first, so the active screen is looked up only when there is
// one.
void ApplicationDialogManager::Update() {
  if (!engine::Input::Current().BackPressed() ||
      engine::App::Current().ActiveScreen() == Constant::SCENE_GAME) {
    return;
  }
  if (ExitGameDialogController* dialog = ExitGameDialog.Get()) {
    dialog->InitDialog();
  }
}

namespace dialogs {

// These free functions spare callers the null test on Instance: before a manager exists the loader
// calls simply do nothing.
void ShowLoader(std::string_view Message) {
  if (ApplicationDialogManager* live = ApplicationDialogManager::Instance.Get()) {
    live->ShowLoader(Message);
  }
}

void HideLoader() {
  if (ApplicationDialogManager* live = ApplicationDialogManager::Instance.Get()) {
    live->HideLoader();
  }
}

void ShowDataLoader() {
  if (ApplicationDialogManager* live = ApplicationDialogManager::Instance.Get()) {
    live->ShowDataLoader();
  }
}

void HideDataLoader() {
  if (ApplicationDialogManager* live = ApplicationDialogManager::Instance.Get()) {
    live->HideDataLoader();
  }
}

// Toasts go through ApplicationManager, not the dialog manager. The result says only that an
// application manager was there to take the message, so a caller can fall back on something else
// when it is false.
bool ShowToast(std::string_view Message) {
  ApplicationManager* application = ApplicationManager::Instance.Get();
  if (application != nullptr) {
    application->ShowToast(Message);
  }
  return application != nullptr;
}

}  // namespace dialogs

// Returns the live manager if there is one, so repeated calls, say from several screens, share one
// canvas and one set of dialogs. The test rests on Instance, which the manager's OnEnable sets.
ApplicationDialogManager& BuildSharedDialogs() {
  if (ApplicationDialogManager* live = ApplicationDialogManager::Instance.Get()) {
    return *live;
  }
  engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("SharedDialogs");
  // Over every screen's canvas.
  canvas.Owner().AddComponent<engine::ui::Canvas>().sortingOrder = 100;
  auto& scaler = canvas.Owner().AddComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = ui::kTheme.referenceResolution;

  // In drawing order, later over earlier.
  auto& info = BuildInfoDialog(canvas);
  auto& confirmation = BuildConfirmationDialog(canvas);
  auto& update = BuildApplicationUpdateDialog(canvas);
  auto& exit = BuildExitGameDialog(canvas);          // moves itself on top when it opens
  auto& dataLoader = BuildDataLoaderDialog(canvas);  // blocks the dialogs while data loads
  auto& loader = BuildLoaderDialog(canvas);          // blocks everything, with its message
  // Toasts draw over everything, the exit dialog included, and let taps through.
  engine::ui::RectTransform& toasts = Stretch(engine::ui::CreateUiObject(std::string(kToastLayer), canvas));
  // The layer has a canvas of its own so that it can be sorted apart from the dialogs: 101 against
  // the shared canvas's 100. That holds even when the exit dialog moves itself to the top, as that
  // changes only its place within the shared canvas.
  auto& toastCanvas = toasts.Owner().AddComponent<engine::ui::Canvas>();
  toastCanvas.overrideSorting = true;
  toastCanvas.sortingOrder = 101;

  // The manager is added once the dialogs exist, and its references are filled in right after. A
  // reference left out here would make the matching Show and Hide methods silent no-ops, so a new
  // dialog needs a line here as well as a builder call above.
  auto& manager = canvas.Owner().AddComponent<ApplicationDialogManager>();
  manager.LoaderDialog = Ref<LoaderDialogController>(&loader);
  manager.InfoDialog = Ref<InfoDialogController>(&info);
  manager.ConfirmationDialog = Ref<ConfirmationDialogController>(&confirmation);
  manager.ExitGameDialog = Ref<ExitGameDialogController>(&exit);
  manager.ApplicationUpdateDialog = Ref<ApplicationUpdateDialogController>(&update);
  manager.DataLoaderDialog = Ref<DataLoaderDialogController>(&dataLoader);
  return manager;
}

}  // namespace ludo
