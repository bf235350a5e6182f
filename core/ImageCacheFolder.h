// SPDX-License-Identifier: MIT
// The image download cache's files: written whole or not at all, and kept within a size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ludo::image_cache {

// Writes `bytes` to `file` through a temporary file beside it that is renamed into place, so a file under
// the final name is always whole; creates the folder (0700) when it is missing. False, with why, when it
// cannot, and then nothing new stays behind.
bool Store(const std::filesystem::path& file, std::string_view bytes, std::string& why);

// Removes the regular files of `file`'s folder written longest ago (by name for equal times), never `file`
// itself, until the folder holds at most `limit` bytes.
void Trim(const std::filesystem::path& file, std::uintmax_t limit);

}  // namespace ludo::image_cache
