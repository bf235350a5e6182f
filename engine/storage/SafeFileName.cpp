// SPDX-License-Identifier: MIT
#include "engine/storage/SafeFileName.h"

namespace engine::storage {
namespace {

// Turns any text into one file name, byte by byte: a three-byte UTF-8 character becomes three
// underscores, and dropped leading dots do not count towards the length limit.
bool Keeps(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

}  // namespace

std::string SafeFileName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    if (safe.size() == kMaximumSafeFileNameLength) {
      break;
    }
    if (c == '.' && safe.empty()) {
      continue;
    }
    safe += Keeps(c) ? c : '_';
  }
  return safe.empty() ? "_" : safe;
}

}  // namespace engine::storage
