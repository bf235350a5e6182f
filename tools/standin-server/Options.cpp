// SPDX-License-Identifier: MIT
#include "tools/standin-server/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace standin {
namespace {

// Turns the command line into Options, taking the arguments as pairs of a name and its value.
// ParseOptions checks numbers as they come, through ReadNumber and ReadPort, and gives up at the
// first mistake with a text in `error`. Only after the last pair does it check that the required
// options were given. Both readers want the whole text to be a number, so "20s" is refused.
bool ReadNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ReadPort(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0 && out <= 65535;
}

}  // namespace

std::string DefaultFixturesFile() {
  // The path is compiled in: the macro must expand to text when this is built.
  return STANDIN_DEFAULT_FIXTURES;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  // Port 0 is a valid value, so the number alone cannot tell whether --port was given.
  bool havePort = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size()) {
      error = "missing value after " + name;
      return std::nullopt;
    }
    // Taken as it stands even when it looks like an option: "--port --files" ends as a bad value
    // for --port.
    const std::string& value = arguments[++i];
    bool ok = true;
    if (name == "--settings") {
      options.settingsFile = value;
    } else if (name == "--fixtures") {
      options.fixturesFile = value;
    } else if (name == "--files") {
      options.filesFolder = value;
    } else if (name == "--tournament-server") {
      options.tournamentServer = value;
    } else if (name == "--port") {
      ok = ReadPort(value, options.port);
      havePort = ok;
    } else if (name == "--control-port") {
      ok = ReadPort(value, options.controlPort);
    } else if (name == "--lifetime") {
      ok = ReadNumber(value, options.lifetimeSeconds) && options.lifetimeSeconds > 0;
    } else if (name == "--keep-alive") {
      // 0 is allowed here, unlike for the other times, because it turns keep-alives off.
      ok = ReadNumber(value, options.keepAliveTimeout) && options.keepAliveTimeout >= 0;
    } else if (name == "--disconnect-timeout") {
      ok = ReadNumber(value, options.disconnectTimeout) && options.disconnectTimeout > 0;
    } else if (name == "--connection-timeout") {
      ok = ReadNumber(value, options.connectionTimeout) && options.connectionTimeout > 0;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + name + ": " + value;
      return std::nullopt;
    }
  }
  if (options.settingsFile.empty() || !havePort) {
    error = "--settings and --port are required";
    return std::nullopt;
  }
  return options;
}

std::string Usage() {
  return "usage: standin-server --settings FILE --port N [--control-port M] [--lifetime SECONDS]\n"
         "                      [--keep-alive S] [--disconnect-timeout S] [--connection-timeout S]\n"
         "                      [--fixtures FILE] [--files DIR]\n"
         "                      [--tournament-server ADDRESS]\n";
}

}  // namespace standin
