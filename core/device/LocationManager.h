// SPDX-License-Identifier: MIT
// One position of the device for the lobby, read from the device's location service
// (engine/device/LocationService.h) once per Init.
//
//   Init(OnLatLongReceived)    CheckLocationPermission, keeps the action, starts the reading routine:
//                              Start the service; while it is Initializing wait 1 s of game time, at most
//                              20 times; still Initializing after that, or Failed: give up (logged, nothing
//                              reported); otherwise UpdateGpsData 0.5 s later.
//   CheckLocationPermission()  without the fine-location permission, the shared information dialog
//                              kWarningTitle / kWarningMessage with the button kWarningButton hidden and no
//                              icon. The permission is not asked for here.
//   UpdateGpsData()            while the service is Running, OnLatLongReceived(latitude, longitude), each the
//                              float's decimal text in the current culture (engine::Culture::FormatShortest).
//                              Otherwise nothing.
//
// The caller must not wait for the callback: a missing permission, a failing or slow service (20 s) never
// calls it. The reading stops with the component's object (a routine); pass a weakly bound callable
// (engine::BindWeak).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace ludo {

class LocationManager final : public engine::Component {
 public:
  static constexpr std::string_view kWarningTitle = "Warning";
  static constexpr std::string_view kWarningMessage =
      "Please grant location permission and restart the application";
  static constexpr std::string_view kWarningButton = "ok";
  // Waits of 1 s for a service that is still initialising.
  static constexpr int kInitialisingWaits = 20;
  static constexpr double kDelayBeforeReading = 0.5;

  std::function<void(std::string, std::string)> OnLatLongReceived;

  void Init(std::function<void(std::string, std::string)> OnLatLongReceived);
  void CheckLocationPermission();
  void UpdateGpsData();

 private:
  engine::Routine ReadLocation();
};

}  // namespace ludo
