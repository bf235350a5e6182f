// SPDX-License-Identifier: MIT
#include "engine/base/Verify.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

// Prints the failed expression with its file and line to stderr, then aborts the process.
void VerifyFailed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "ENGINE_VERIFY(%s) failed at %s:%d\n", expression, file, line);
  std::abort();
}

}  // namespace engine::detail
