// SPDX-License-Identifier: MIT
#include "engine/base/Utf8.h"

namespace engine {
namespace {

// Walks, decodes and encodes UTF-8 one character at a time. Utf8CharLength decides where a
// character ends, and counting and decoding both rely on it, so they agree on broken text too.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up counts as one byte.
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at + i]))) {
      return 1;
    }
  }
  return length;
}

std::size_t Utf8CharCount(std::string_view text) {
  std::size_t count = 0;
  // The length is at least 1 before the end, so the walk always advances.
  for (std::size_t at = 0; at < text.size(); at += Utf8CharLength(text, at)) {
    ++count;
  }
  return count;
}

char32_t Utf8CodePoint(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8CharLength(text, at);
  if (length == 0) {
    return 0;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) {
    // A single byte from 0x80 up is no character of its own.
    return lead < 0x80 ? lead : U'\uFFFD';
  }
  // The lead byte keeps 7 - length bits; each continuation byte adds 6.
  char32_t point = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    // The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC, the euro sign.
    point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
  }
  return point;
}

// The ranges follow the payload bits: 7, 11, 16 and 21 for one to four bytes.
std::string Utf8Encode(char32_t c) {
  if (c < 0x80) {
    return {static_cast<char>(c)};
  }
  if (c < 0x800) {
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  if (c < 0x10000) {
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  }
  return {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
          static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace engine
