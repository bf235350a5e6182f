// SPDX-License-Identifier: MIT
#include "core/startup/SplashController.h"

#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/StartupLink.h"
#include "engine/base/Log.h"
#include "engine/device/LocationService.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"

namespace ludo {
namespace {

constexpr std::string_view kFailedToConnect = "Failed to Connect to server";

// Calls a slot of the server link, or logs that the link left it empty.
template <class Slot, class... Args>
bool CallSlot(const Slot& slot, std::string_view name, Args&&... args) {
  if (!slot) {
    engine::LogError(std::string("start-up: the server link has no ") + std::string(name));
    return false;
  }
  slot(std::forward<Args>(args)...);
  return true;
}

}  // namespace

void SplashController::Awake() {
  if (!engine::device::LocationService::Current().IsPermissionGranted()) {
    engine::LogInfo("start-up: the fine-location permission is not granted; the player is not asked here");
  }
}

void SplashController::OnEnable() {
  PreferenceManager::InitDefaultSetting();
  reconnected_ = StartupLink::ReconnectedToServer.Subscribe(
      engine::BindWeak(this, &SplashController::OnReconnectedToServer));
  internetState_ = StartupLink::InternetStateChange.Subscribe(
      engine::BindWeak(this, &SplashController::OnInternetStateChange));
}

void SplashController::Start() {
  if (engine::ui::Text* version = TxtAppVersion.Get()) {
    version->text = ApplicationManager::GetAppVersion();
  }
  if (ApplicationManager::GetInternetStatus()) {
    CheckForMaintenanceAndUpdate();
  }
}

void SplashController::OnDisable() {
  reconnected_.Unsubscribe();
  internetState_.Unsubscribe();
}

void SplashController::InitDialog() {
  Owner().SetActive(true);
}

void SplashController::OnInternetStateChange(bool connected) {
  // Only a check hides this loader again: over a later step (the update dialog, the connect) it would stay.
  if (!connected && (step_ == Step::Waiting || step_ == Step::Checking)) {
    dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
  } else if (connected && step_ == Step::Waiting) {
    CheckForMaintenanceAndUpdate();
  }
}

void SplashController::OnReconnectedToServer() {
  // A reconnect may come in any step: the connect's callback went with the connection that failed (the
  // reconnect timer drops it), and a "loginuser" or its user connect may have been lost with it. Starting
  // over from the check is the one way on; a check already out gives its own answer.
  if (step_ != Step::Checking) {
    CheckForMaintenanceAndUpdate();
  }
}

void SplashController::CheckForMaintenanceAndUpdate() {
  CancelInvoke(kRetryCheck);
  step_ = Step::Checking;
  if (!CallSlot(StartupLink::CheckForMaintenanceAndUpdate, "start-up check",
                engine::BindWeak(this, &SplashController::OnSuccessResponseMaintenance),
                engine::BindWeak(this, &SplashController::OnFailureResponseMaintenance))) {
    step_ = Step::Waiting;
  }
}

void SplashController::OnSuccessResponseMaintenance(
    const RpcResponseModel& /*response*/,
    const std::optional<MaintenanceUpdateModel>& maintenanceUpdateModel) {
  // Without the version record nothing below can be decided: treated as a failed check, so it is retried.
  if (!maintenanceUpdateModel || !maintenanceUpdateModel->ActiveAppVersion) {
    OnFailureResponseMaintenance("the reply carries no version data");
    return;
  }
  dialogs::HideLoader();
  update_ = *maintenanceUpdateModel->ActiveAppVersion;
  Constant::IsFun = update_.IsFun;
  engine::storage::Storage::Prefs().SetInt(Constant::PK_CONTACT_FROM_SERVER,
                                           update_.IsContactFromServer ? 1 : 0);
  engine::storage::Storage::Prefs().SetString(Constant::PK_CONTACT_SUPPORT,
                                              update_.ContactSupport.value_or(""));
  if (engine::Object* footer = Footer.Get()) {
    footer->SetActive(!update_.IsFun);
  }
  if (!maintenanceUpdateModel->MaintenanceModel) {
    CheckForUpdate(update_);
    return;
  }
  maintenance_ = *maintenanceUpdateModel->MaintenanceModel;
  step_ = Step::Notice;
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->ShowInfoDialog("Maintenance", maintenance_.Msg.value_or(""), "OK",
                            engine::BindWeak(this, &SplashController::OnMaintenanceOk));
  } else {
    engine::LogError("start-up: no dialogs to show the maintenance notice in");
  }
}

void SplashController::OnFailureResponseMaintenance(std::string_view message) {
  engine::LogWarning("start-up: the check failed: " + std::string(message));
  step_ = Step::Waiting;
  // The network is up, so only the back office failed: ask again while the splash shows.
  if (ApplicationManager::GetInternetStatus()) {
    dialogs::ShowLoader(Constant::MESSAGE_CONNECTING_TO_SERVER);
    Invoke(kRetryCheck, kRetrySeconds,
           engine::BindWeak(this, &SplashController::CheckForMaintenanceAndUpdate));
  }
}

void SplashController::OnMaintenanceOk() {
  const std::string application = ComparableApplicationVersion();
  bool holdsThisVersion = false;
  switch (platform_) {
    case StartupPlatform::Android:
      holdsThisVersion = !IsNewerVersion(application, update_.UpdatedAndroidAppVersion.value_or(""));
      break;
    case StartupPlatform::IOS:
      holdsThisVersion = !IsNewerVersion(application, update_.UpdatedIOSAppVersion.value_or(""));
      break;
    case StartupPlatform::Other:
      break;
  }
  if (maintenance_.IsForefull && holdsThisVersion) {
    CheckForMaintenanceAndUpdate();
  } else {
    ConnectToServer();
  }
}

void SplashController::CheckForUpdate(const UpdateModel& updateModel) {
  const bool newer =
      IsNewerVersion(updateModel.UpdatedAndroidAppVersion.value_or(""), ComparableApplicationVersion());
  DialogAutoUpdateController* dialog = DialogAutoUpdate.Get();
  if (!newer || platform_ != StartupPlatform::Android || dialog == nullptr) {
    ConnectToServer();
    return;
  }
  // A store build (Constant::IsFromPlaystore) would send the player to the store; this build updates itself.
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->HideConfirmationDialog();
  }
  step_ = Step::Updating;
  dialog->InitDialog(updateModel);
}

void SplashController::ConnectToServer() {
  step_ = Step::Connecting;
  if (!CallSlot(StartupLink::Connect, "connect", engine::BindWeak(this, &SplashController::OnConnected),
                engine::BindWeak(this, &SplashController::OnFailedToConnect))) {
    step_ = Step::Waiting;
  }
}

void SplashController::OnConnected() {
  step_ = Step::LoggingIn;
  ValidateLogin();
}

void SplashController::OnFailedToConnect(std::string_view message) {
  engine::LogWarning("start-up: connect failed: " + std::string(message));
  step_ = Step::Waiting;
  dialogs::ShowToast(kFailedToConnect);
}

void SplashController::ValidateLogin() {
  const std::optional<LoginReqModel> login = PreferenceManager::GetLoginCred();
  dialogs::ShowLoader(Constant::MESSAGE_LOADING_SCENE);
  CallSlot(StartupLink::GetContactUsData, "contact data call");
  if (!login) {
    LoadNext(Constant::SCENE_LOGIN);
    return;
  }
  if (!CallSlot(StartupLink::LoginUser, "login call", *login,
                engine::BindWeak(this, &SplashController::OnLoggedIn),
                engine::BindWeak(this, &SplashController::OnLoginFailed))) {
    LoadNext(Constant::SCENE_LOGIN);
  }
}

void SplashController::OnLoggedIn(const UserProfileModel& /*profile*/) {
  LoadNext(Constant::SCENE_LOBBY);
}

void SplashController::OnLoginFailed() {
  LoadNext(Constant::SCENE_LOGIN);
}

void SplashController::LoadNext(std::string_view screen) {
  // The shared loader outlives this screen: left up, it would cover the next one.
  dialogs::HideLoader();
  engine::App::Current().LoadScreen(screen);
}

}  // namespace ludo
