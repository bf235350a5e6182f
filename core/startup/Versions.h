// SPDX-License-Identifier: MIT
// How the start-up reads version texts and the platform it runs as.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ludo {

// The platform whose version field the start-up compares: Android's (and the in-app update), iOS's, or none.
enum class StartupPlatform { Android, IOS, Other };

// "Android" and "iOS", in any letter case; anything else is Other.
StartupPlatform PlatformFromName(std::string_view name);

// A version text read as a decimal number: digits with at most one point, blanks around allowed. "1.10"
// reads as 1.1 (below "1.9"); "1.0.0", "" and "v2" are no number.
std::optional<double> ReadVersionNumber(std::string_view text);

// True when both texts are numbers and `candidate` is above `current`; a text that is no number is never
// newer, and nothing is newer than it.
bool IsNewerVersion(std::string_view candidate, std::string_view current);

// The application's version text ("1.0.0").
std::string ApplicationVersion();
// The application's version as the start-up compares it: its first two parts ("1.0" of "1.0.0"), since a
// text with two points reads as no number.
std::string ComparableApplicationVersion();

}  // namespace ludo
