// SPDX-License-Identifier: MIT
#include "core/device/LocationManager.h"

#include <utility>

#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/device/LocationService.h"

namespace ludo {
namespace {

using engine::device::LocationService;
using Status = LocationService::Status;

// Reachable only if the button were shown: the dialog says to restart, and a restart is what closes it.
void HideWarningOnceGranted() {
  // Without the permission the dialog stays open, so pressing its button does not dismiss the
  // warning.
  if (!LocationService::Current().IsPermissionGranted()) {
    return;
  }
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->HideInfoDialog();
  }
}

}  // namespace

// The permission check only warns: its outcome is not returned, and the routine starts either way.
// The callback is stored before the routine starts because UpdateGpsData reads it from the member.
// A second Init therefore replaces the callback for a reading still under way too.
void LocationManager::Init(std::function<void(std::string, std::string)> onLatLongReceived) {
  CheckLocationPermission();
  OnLatLongReceived = std::move(onLatLongReceived);
  StartRoutine(ReadLocation());
}

void LocationManager::CheckLocationPermission() {
  if (LocationService::Current().IsPermissionGranted()) {
    return;
  }
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    engine::LogWarning("LocationManager: no location permission, and no dialog to say so");
    return;
  }
  dialogs->ShowInfoDialog(kWarningTitle, kWarningMessage, kWarningButton, HideWarningOnceGranted, nullptr,
                          false);
}

void LocationManager::UpdateGpsData() {
  const LocationService& service = LocationService::Current();
  // The status is tested here as well as in ReadLocation, since this method is public and the
  // service may have changed during the last delay. Calling an empty std::function would throw,
  // hence the second test.
  if (service.CurrentStatus() != Status::Running || !OnLatLongReceived) {
    return;
  }
  const engine::device::LocationPosition position = service.LastPosition();
  OnLatLongReceived(engine::Culture::FormatShortest(position.latitude),
                    engine::Culture::FormatShortest(position.longitude));
}

engine::Routine LocationManager::ReadLocation() {
  LocationService::Current().Start();
  // The status is tested before each wait, so a service that is ready straight after Start costs
  // no delay here.
  for (int wait = 0;
       wait < kInitialisingWaits && LocationService::Current().CurrentStatus() == Status::Initializing;
       ++wait) {
    co_await engine::Seconds(1);
  }
  // The loop ends either on a change of status or on its limit, so the status is read again to
  // tell the two apart.
  switch (LocationService::Current().CurrentStatus()) {
    case Status::Initializing:
      engine::LogInfo("LocationManager: the location service is still starting after 20 s; no position");
      co_return;
    case Status::Failed:
      engine::LogInfo("LocationManager: the location service failed; no position");
      co_return;
    // Stopped passes through here too, but UpdateGpsData reports only while Running, so a service
    // that stays stopped gives no callback.
    case Status::Running:
    case Status::Stopped:
      break;
  }
  co_await engine::Seconds(kDelayBeforeReading);
  UpdateGpsData();
}

}  // namespace ludo
