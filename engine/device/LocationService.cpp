// SPDX-License-Identifier: MIT
#include "engine/device/LocationService.h"

#include <charconv>
#include <string>

#include "engine/base/Log.h"
#include "engine/json/Ascii.h"

namespace engine::device {
namespace {

// Holds the current location service in a function-local static, starting without a position, and
// parses the position text for the fixed one.
std::unique_ptr<LocationService>& Current() {
  static std::unique_ptr<LocationService> service = std::make_unique<FixedLocationService>(std::nullopt);
  return service;
}

// Accepts a number only if it fills the whole trimmed text, so "12.5x" fails. The limits
// themselves are allowed. The negated comparisons also refuse NaN, which from_chars can parse.
std::optional<float> Degrees(std::string_view text, float limit) {
  text = json::TrimBlanks(text);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !(value >= -limit) ||
      !(value <= limit)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

LocationService& LocationService::Current() {
  return *device::Current();
}

void LocationService::Reset() {
  device::Current() = std::make_unique<FixedLocationService>(std::nullopt);
}

void LocationService::Replace(std::unique_ptr<LocationService> service) {
  device::Current() = std::move(service);
}

std::optional<LocationPosition> FixedLocationService::ParsePosition(std::string_view text) {
  // Blank text counts as no position and is not logged, unlike malformed text below.
  if (json::TrimBlanks(text).empty()) {
    return std::nullopt;
  }
  // Splits at the first comma; in "12,34,5" the longitude part is "34,5", which Degrees refuses.
  const std::size_t comma = text.find(',');
  const std::optional<float> latitude = Degrees(text.substr(0, comma), 90);
  const std::optional<float> longitude =
      comma == std::string_view::npos ? std::nullopt : Degrees(text.substr(comma + 1), 180);
  if (!latitude || !longitude) {
    LogWarning("Location: not a \"latitude,longitude\" position: \"" + std::string(text) + "\"");
    return std::nullopt;
  }
  return LocationPosition{*latitude, *longitude};
}

}  // namespace engine::device
