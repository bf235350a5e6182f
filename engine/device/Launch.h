// SPDX-License-Identifier: MIT
// Starts an outside program without a shell, its arguments passed one by one as they stand, and does not
// wait for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// False, with an error logged under `who`, when the program cannot be started.
bool LaunchDetached(std::string_view who, const std::string& program, std::vector<std::string> arguments);

}  // namespace engine::device
