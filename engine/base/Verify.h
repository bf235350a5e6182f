// SPDX-License-Identifier: MIT
// A broken invariant stops the program at the line that found it.
#pragma once

namespace engine::detail {
[[noreturn]] void VerifyFailed(const char* expression, const char* file, int line);
}  // namespace engine::detail

#define ENGINE_VERIFY(expression) \
  ((expression) ? static_cast<void>(0) : ::engine::detail::VerifyFailed(#expression, __FILE__, __LINE__))
