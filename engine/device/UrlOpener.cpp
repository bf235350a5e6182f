// SPDX-License-Identifier: MIT
#include "engine/device/UrlOpener.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/device/Launch.h"
#include "engine/json/Ascii.h"

namespace engine::device {
namespace {

std::unique_ptr<UrlOpener>& Current() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<SystemUrlOpener>();
  return opener;
}

// The schemes the application hands out: web pages, and UPI payment links for the phone's payment app.
constexpr std::string_view kOpenableSchemes[] = {"http", "https", "upi"};

// Addresses come from the server: an option ("-x"), a local file, another program's scheme or a broken
// text never reaches the system's opener.
bool IsOpenable(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  const std::string_view scheme = url.substr(0, colon);
  if (std::none_of(std::begin(kOpenableSchemes), std::end(kOpenableSchemes),
                   [scheme](std::string_view known) { return json::EqualsIgnoringCase(scheme, known); })) {
    return false;
  }
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    LogWarning("UrlOpener: not an address to open: \"" + std::string(url) + "\"");
    return false;
  }
  return Launch(std::string(url));
}

UrlOpener& UrlOpener::Current() {
  return *device::Current();
}

void UrlOpener::Reset() {
  device::Current() = std::make_unique<SystemUrlOpener>();
}

void UrlOpener::Replace(std::unique_ptr<UrlOpener> opener) {
  device::Current() = std::move(opener);
}

bool SystemUrlOpener::Launch(const std::string& url) {
  return LaunchDetached("UrlOpener", "xdg-open", {url});
}

}  // namespace engine::device
