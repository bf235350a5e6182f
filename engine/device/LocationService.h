// SPDX-License-Identifier: MIT
// The device's location service: the fine-location permission, a start, a status and the last position.
// The process has one current service: the desktop's fixed position (none until the host installs one
// from the settings) unless a test installs a fake. Main thread only.
//
//   Stopped       before Start, or the service was turned off
//   Initializing  started, no position yet
//   Running       LastPosition() holds the latest position
//   Failed        the service could not start
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace engine::device {

// Degrees, in the single precision the platform reports them in.
struct LocationPosition {
  float latitude = 0;
  float longitude = 0;
  bool operator==(const LocationPosition&) const = default;
};

class LocationService {
 public:
  enum class Status { Stopped, Initializing, Running, Failed };

  virtual ~LocationService() = default;

  // Whether the player allowed fine location ("android.permission.ACCESS_FINE_LOCATION" on a phone).
  virtual bool IsPermissionGranted() const = 0;
  virtual void Start() = 0;
  virtual Status CurrentStatus() const = 0;
  // The latest position; meaningful only while Running (zeros otherwise).
  virtual LocationPosition LastPosition() const = 0;

  static LocationService& Current();
  template <std::derived_from<LocationService> T>
  static T& Install(std::unique_ptr<T> service) {
    T& installed = *service;
    Replace(std::move(service));
    return installed;
  }
  // Back to the desktop's service without a position.
  static void Reset();

 private:
  static void Replace(std::unique_ptr<LocationService> service);
};

// The desktop's service: the permission is always granted (a desktop has none to ask for); Start makes it
// Running at the fixed position, or Failed without one.
class FixedLocationService final : public LocationService {
 public:
  explicit FixedLocationService(std::optional<LocationPosition> position) : position_(position) {}
  // "latitude,longitude" in decimal degrees, blanks allowed around each ("28.6139, 77.2090"); an empty
  // text is no position, and so is one that is not two numbers in range (logged as a warning).
  static std::optional<LocationPosition> ParsePosition(std::string_view text);

  bool IsPermissionGranted() const override { return true; }
  void Start() override { status_ = position_ ? Status::Running : Status::Failed; }
  Status CurrentStatus() const override { return status_; }
  LocationPosition LastPosition() const override {
    return status_ == Status::Running ? *position_ : LocationPosition{};
  }

 private:
  std::optional<LocationPosition> position_;
  Status status_ = Status::Stopped;
};

}  // namespace engine::device
