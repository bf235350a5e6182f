// SPDX-License-Identifier: MIT
// File helpers shared by the storage tests.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/testing/TemporaryFolder.h"

namespace engine::storage::testing {

using engine::testing::FilesUnder;
using engine::testing::ReadFile;
using engine::testing::TemporaryFolder;
using engine::testing::WriteFile;

// Entries next to the file whose names start with "<file name>.broken-".
std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& file);
// Permission bits of the file or folder (0777 mask).
unsigned Mode(const std::filesystem::path& path);

}  // namespace engine::storage::testing
