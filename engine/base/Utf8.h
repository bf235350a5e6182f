// SPDX-License-Identifier: MIT
// UTF-8 walking for text the player types and the UI measures. A stray byte counts as one character, so
// broken text still walks to its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bytes of the character that starts at `at` (1 for a stray or truncated sequence, 0 at the end).
std::size_t Utf8CharLength(std::string_view text, std::size_t at);
std::size_t Utf8CharCount(std::string_view text);
// The code point of the character that starts at `at`; U+FFFD for a stray byte, 0 at the end.
char32_t Utf8CodePoint(std::string_view text, std::size_t at);
// The character as UTF-8 bytes.
std::string Utf8Encode(char32_t c);

}  // namespace engine
