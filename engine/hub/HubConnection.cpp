// SPDX-License-Identifier: MIT
#include "engine/hub/HubConnection.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine::hub {
namespace {

// Holds the one factory that Make uses to create connections, and the printable names of the
// states. A function-local static is built on first use, so a factory may be installed even during
// static initialization.
HubConnection::Factory& InstalledFactory() {
  static HubConnection::Factory factory;
  return factory;
}

}  // namespace

std::string_view ToString(ConnectionState state) {
  switch (state) {
    case ConnectionState::Initial:
      return "Initial";
    case ConnectionState::Authenticating:
      return "Authenticating";
    case ConnectionState::Negotiating:
      return "Negotiating";
    case ConnectionState::Connecting:
      return "Connecting";
    case ConnectionState::Connected:
      return "Connected";
    case ConnectionState::Reconnecting:
      return "Reconnecting";
    case ConnectionState::Closed:
      return "Closed";
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return "Unknown";
}

std::unique_ptr<HubConnection> HubConnection::Make(HubOptions options) {
  if (const Factory& factory = InstalledFactory()) {
    return factory(std::move(options));
  }
  // Until the classic client is built in, a program without a test factory has no hub.
  LogError("hub: no hub client is available; the connection to " + options.url + " is not made");
  return nullptr;
}

void HubConnection::InstallFactory(Factory factory) {
  // Replaces the earlier factory for later calls of Make; connections already made are unaffected.
  InstalledFactory() = std::move(factory);
}

}  // namespace engine::hub
