// SPDX-License-Identifier: MIT
// The managers that the first screen creates and every later screen leans on: sound, the shared dialogs
// and toasts, the application manager, the UI scale, the device's public address and the string tables; it
// also fixes the image cache's folder. Each keeps its own root across screen loads.
#pragma once

#include <string>

namespace ludo {

// Builds them once; a second call (a second load of the first screen) builds nothing. `ipEchoUrl` is the
// settings' IpEchoURL, the address DeviceManager asks for the public address.
void BuildPersistentManagers(std::string ipEchoUrl);

}  // namespace ludo
