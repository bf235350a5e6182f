// SPDX-License-Identifier: MIT
#include "engine/base/TextFile.h"

#include <fstream>
#include <sstream>

namespace engine {

// Copies the file's bytes unchanged through a string stream; binary mode keeps line endings as
// they are on every platform.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  if (stream.bad()) {
    return std::nullopt;
  }
  return text.str();
}

}  // namespace engine
