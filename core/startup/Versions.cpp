// SPDX-License-Identifier: MIT
#include "core/startup/Versions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/json/Ascii.h"

namespace ludo {

// Reads the platform name and version texts for the start-up and decides whether one version is
// above another. Versions are compared as plain decimal numbers, so a text must pass
// ReadVersionNumber before IsNewerVersion can rank it. ComparableApplicationVersion cuts the
// application's own version down to a form that reader accepts.
StartupPlatform PlatformFromName(std::string_view name) {
  name = engine::json::TrimBlanks(name);
  if (engine::json::EqualsIgnoringCase(name, "Android")) {
    return StartupPlatform::Android;
  }
  if (engine::json::EqualsIgnoringCase(name, "iOS")) {
    return StartupPlatform::IOS;
  }
  return StartupPlatform::Other;
}

std::optional<double> ReadVersionNumber(std::string_view text) {
  text = engine::json::TrimBlanks(text);
  // std::isdigit is undefined for a negative char, hence the cast.
  const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  // Checked before parsing because from_chars alone would also take "-1", "1e5" or "inf". The
  // digit count refuses "" and ".".
  if (std::count(text.begin(), text.end(), '.') > 1 ||
      std::count_if(text.begin(), text.end(), isDigit) == 0 ||
      !std::all_of(text.begin(), text.end(), [&](char c) { return isDigit(c) || c == '.'; })) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A run of digits too large for a double ends here as no number.
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

bool IsNewerVersion(std::string_view candidate, std::string_view current) {
  const std::optional<double> newer = ReadVersionNumber(candidate);
  const std::optional<double> running = ReadVersionNumber(current);
  return newer && running && *newer > *running;
}

std::string ApplicationVersion() {
  return LUDO_APP_VERSION;
}

std::string ComparableApplicationVersion() {
  const std::string version = ApplicationVersion();
  const std::size_t first = version.find('.');
  // For "1.0.0" the points are at 1 and 3, so the first three characters, "1.0", remain. With a
  // single point the second find gives npos and substr keeps the whole text.
  return first == std::string::npos ? version : version.substr(0, version.find('.', first + 1));
}

}  // namespace ludo
