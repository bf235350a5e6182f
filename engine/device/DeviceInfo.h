// SPDX-License-Identifier: MIT
// What the server is told about the machine the program runs on.
#pragma once

#include <string>
#include <string_view>

namespace engine::device {

// The same 32 lower-case hexadecimal digits on every run of this machine: derived from the system's
// machine id (/etc/machine-id, else /var/lib/dbus/machine-id), keyed with this program's name so that the
// machine id itself is never sent. Without one, a random id made once and kept in the persistent-data
// folder (storage must be open then).
std::string DeviceId();
// The derivation itself: HMAC-SHA256 of the machine id under the program's key, its first 16 bytes.
std::string DeviceIdFromMachineId(std::string_view machineId);

// The running platform's name: "Linux" on the desktop.
std::string PlatformName();

}  // namespace engine::device
