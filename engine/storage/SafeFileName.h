// SPDX-License-Identifier: MIT
// Names from outside (a table name from the server, the tail of an address) that become a file name are
// reduced to one that stays in its folder: nothing from outside chooses a path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::storage {

constexpr std::size_t kMaximumSafeFileNameLength = 100;

// Letters, digits, '_', '-' and '.' stay; every other byte becomes '_'; leading dots go; at most
// kMaximumSafeFileNameLength bytes are kept; an empty result becomes "_". So "../../etc/passwd" gives
// "_.._etc_passwd" and "a/b" gives "a_b".
std::string SafeFileName(std::string_view name);

}  // namespace engine::storage
