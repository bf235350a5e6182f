// SPDX-License-Identifier: MIT
// A location service for tests whose states follow a plan on the app's game clock: after Start it is
// Initializing for `initializing` seconds, then `then` (Running at `position`, Failed or Stopped). Before
// Start it is Stopped. The permission is a switch.
//
//   auto& location = LocationService::Install(std::make_unique<FakeLocationService>());
//   location.Plan(5, LocationService::Status::Running, {28.6139f, 77.209f});
#pragma once

#include "engine/device/LocationService.h"
#include "engine/scene/App.h"

namespace engine::testing {

class FakeLocationService final : public device::LocationService {
 public:
  bool permissionGranted = true;

  void Plan(double initializing, Status then, device::LocationPosition position = {}) {
    initializing_ = initializing;
    then_ = then;
    position_ = position;
  }
  int Starts() const { return starts_; }

  bool IsPermissionGranted() const override { return permissionGranted; }
  void Start() override {
    ++starts_;
    startedAt_ = App::Current().Clock().Time();
  }
  Status CurrentStatus() const override {
    if (starts_ == 0) {
      return Status::Stopped;
    }
    return App::Current().Clock().Reached(startedAt_ + initializing_, TimeSource::Game)
               ? then_
               : Status::Initializing;
  }
  device::LocationPosition LastPosition() const override {
    return CurrentStatus() == Status::Running ? position_ : device::LocationPosition{};
  }

 private:
  double initializing_ = 0;
  Status then_ = Status::Running;
  device::LocationPosition position_;
  double startedAt_ = 0;
  int starts_ = 0;
};

}  // namespace engine::testing
