// SPDX-License-Identifier: MIT
#include "engine/json/Ascii.h"

#include <algorithm>

namespace engine::json {
namespace {

// The range covers codes 9 to 13. Bytes of multi-byte UTF-8 characters never match, whether char
// is signed or not.
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Returns a view into the caller's text, valid only as long as that text; blanks alone give an
// empty view.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// With both ends given, std::equal returns false for different lengths instead of reading past the
// shorter text.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

// Works byte by byte, so the length stays the same and UTF-8 sequences survive.
std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return lower;
}

std::string ToUpperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  return upper;
}

}  // namespace engine::json
