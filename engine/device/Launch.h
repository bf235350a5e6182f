// SPDX-License-Identifier: MIT
// Starts an outside program without a shell, its one argument passed as it stands, and does not wait for it.
#pragma once

#include <string>
#include <string_view>

namespace engine::device {

// False, with an error logged under `who`, when the program cannot be started.
bool LaunchDetached(std::string_view who, const std::string& program, const std::string& argument);

}  // namespace engine::device
