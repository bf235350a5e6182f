// SPDX-License-Identifier: MIT
// Moving a stored file that cannot be used out of the way, so that a new one can start in its place.
#pragma once

#include <filesystem>
#include <span>

namespace engine::storage {

// Renames the file or folder at `path` to "<path>.broken-<UTC time>" ("-2", "-3" ... added when that name is
// taken), and each side file "<path><suffix>" that is there to the new name plus the same suffix. Nothing
// is ever deleted. The new path, or empty (logged) when `path` could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& path,
                               std::span<const char* const> sideSuffixes = {});

}  // namespace engine::storage
