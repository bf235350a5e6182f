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

// The package name of the store that installed the program; empty on the desktop, which has none.
std::string InstallerName();
// The machine's model as its firmware names it (/sys/devices/virtual/dmi/id/product_name), else
// "Desktop".
std::string DeviceModel();
// The machine's name (its host name); "Desktop" when it has none.
std::string DeviceName();
// The operating system's name and release ("Linux 6.1.0-13-amd64").
std::string OperatingSystem();

}  // namespace engine::device
