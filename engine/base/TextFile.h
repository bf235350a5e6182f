// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace engine {

// The whole content of the file at `path`; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
