// SPDX-License-Identifier: MIT
// Locale-free text helpers for the codec's parts: JSON reads the same whatever the process locale is.
#pragma once

#include <string>
#include <string_view>

namespace engine::json {

// Without leading and trailing blanks (space, tab, line feed, carriage return, vertical tab, form feed).
std::string_view TrimBlanks(std::string_view text);
// Equal when ASCII letters are compared without their case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// ASCII letters in lower case, every other byte as it stands.
std::string ToLowerAscii(std::string_view text);
// ASCII letters in upper case, every other byte as it stands.
std::string ToUpperAscii(std::string_view text);

}  // namespace engine::json
