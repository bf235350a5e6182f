// SPDX-License-Identifier: MIT
// The stand-in's command line:
//   standin-server --settings FILE --port N [--control-port M] [--lifetime SECONDS]
//                  [--keep-alive S] [--disconnect-timeout S] [--connection-timeout S]
//                  [--fixtures FILE] [--files DIR] [--tournament-server ADDRESS]
// Port 0 takes any free port. The three timeouts are the hub's negotiate values in seconds (fractions
// allowed); --keep-alive 0 turns keep-alives off (KeepAliveTimeout null). --fixtures names the canned
// answers (Fixtures.h; default the checkout's tools/standin-server/fixtures/demo.json), --files the folder
// served at "/files/NAME", --tournament-server the address "{tournament}" stands for in the fixtures (the
// game server a tournament join names).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace standin {

// The checkout's fixtures/demo.json (fixed at build time).
std::string DefaultFixturesFile();

struct Options {
  std::string settingsFile;
  std::string fixturesFile = DefaultFixturesFile();
  std::string filesFolder;
  std::string tournamentServer;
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
