// SPDX-License-Identifier: MIT
// The stand-in's command line:
//   standin-server --settings FILE --port N [--control-port M] [--lifetime SECONDS]
//                  [--keep-alive S] [--disconnect-timeout S] [--connection-timeout S]
// Port 0 takes any free port. The three timeouts are the hub's negotiate values in seconds (fractions
// allowed); --keep-alive 0 turns keep-alives off (KeepAliveTimeout null).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct Options {
  std::string settingsFile;
  int port = 0;
  int controlPort = 0;
  // The program always ends after this long.
  double lifetimeSeconds = 600;
  // Seconds without server traffic before a client counts the connection lost; the stand-in writes a
  // keep-alive every half of it.
  double keepAliveTimeout = 20;
  double disconnectTimeout = 30;
  // How long a long poll is held with nothing to send.
  double connectionTimeout = 110;
};

// The options, or nothing and the reason in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

std::string Usage();

}  // namespace standin
