// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// A fresh random (version 4) GUID in its hyphenated lower-case form, 8-4-4-4-12 hexadecimal digits.
std::string NewGuid();

}  // namespace engine
