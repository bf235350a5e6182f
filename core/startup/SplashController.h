// SPDX-License-Identifier: MIT
// The start-up sequence on "_Splash": the back office's start-up check, the maintenance notice, the version
// decision with the in-app update, the connect and the automatic login, ending on "_Login" or "_Lobby". The
// server link is reached only through StartupLink (core/startup/StartupLink.h).
//
// Lifecycle:
//   Awake      when the fine-location permission is not granted, says so in the log (the engine's location
//              service offers no request; nothing waits for one).
//   OnEnable   writes the first-start settings; listens to StartupLink's ReconnectedToServer and
//              InternetStateChange (tokens that end with OnDisable or with the controller).
//   Start      TxtAppVersion shows the application's version; the check runs when the network is reachable.
//
// Steps (one at a time). ReconnectedToServer runs the check again in every step but Checking (one check at
// a time), so a connect or a login whose connection was lost starts over; a network Connect runs it only
// while the sequence waits.
//   Waiting      nothing runs. A network Disconnect shows the loader "Connecting" (here and while
//                Checking only: the next reply hides it); Connect and ReconnectedToServer run the check.
//   Checking     the check is out. Its reply sets Constant::IsFun, "CONTACT_FROM_SERVER" and
//                "CONTACT_SUPPORT" and shows Footer only when IsFun is false, then shows the maintenance
//                notice or goes to the version decision. A reply without the version record counts as a
//                failure; a failure goes back to Waiting and, while the network is reachable, checks again
//                every kRetrySeconds under the loader "Connecting".
//   Notice       the "Maintenance" dialog ("OK", no icon). On "OK" a forceful notice checks again while the
//                application's version is not above the platform's updated version; otherwise it connects.
//   Updating     CheckForUpdate found a newer Android version: the update dialog runs (and may be closed).
//   Connecting   StartupLink::Connect. Failure: the toast "Failed to Connect to server", back to Waiting.
//   LoggingIn    ValidateLogin: the loader "Loading", the contact data asked for, then "_Login" without a
//                saved login, or LoginUser: "_Lobby" with the profile, "_Login" on failure. The loader is
//                hidden as the next screen is asked for.
#pragma once

#include <optional>
#include <string_view>

#include "core/models/RpcModels.h"
#include "core/models/UserProfileModel.h"
#include "core/models/VersionModels.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "core/startup/Versions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace ludo {

class SplashController final : public engine::Component {
 public:
  static constexpr double kRetrySeconds = 5;
  static constexpr std::string_view kRetryCheck = "CheckForMaintenanceAndUpdate";

  engine::Ref<engine::Object> Footer;
  engine::Ref<engine::ui::Text> TxtAppVersion;
  engine::Ref<DialogAutoUpdateController> DialogAutoUpdate;

  explicit SplashController(StartupPlatform platform) : platform_(platform) {}

  void CheckForMaintenanceAndUpdate();
  void OnSuccessResponseMaintenance(const RpcResponseModel& response,
                                    const std::optional<MaintenanceUpdateModel>& maintenanceUpdateModel);
  void OnFailureResponseMaintenance(std::string_view message);
  void CheckForUpdate(const UpdateModel& updateModel);
  void ValidateLogin();
  // Activates the screen object.
  void InitDialog();

 private:
  enum class Step { Waiting, Checking, Notice, Updating, Connecting, LoggingIn };

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void OnInternetStateChange(bool connected);
  void OnReconnectedToServer();
  void OnMaintenanceOk();
  void ConnectToServer();
  void OnConnected();
  void OnFailedToConnect(std::string_view message);
  void OnLoggedIn(const UserProfileModel& profile);
  void OnLoginFailed();
  void LoadNext(std::string_view screen);

  StartupPlatform platform_;
  Step step_ = Step::Waiting;
  MaintenanceModel maintenance_;
  UpdateModel update_;
  engine::Subscription reconnected_;
  engine::Subscription internetState_;
};

}  // namespace ludo
