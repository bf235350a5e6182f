// SPDX-License-Identifier: MIT
// The stand-in game server for tests and local play (see Options.h for the command line, Control.h for the
// control interface). It prints one line once both ports listen, then serves until SIGTERM, SIGINT or the
// end of its lifetime.
#include <signal.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "engine/base/Log.h"
#include "engine/json/Ascii.h"
#include "tools/standin-server/Options.h"
#include "tools/standin-server/StandIn.h"

namespace {

// "http://127.0.0.1:5081/api/" gives "/api/"; "" gives "".
std::string PathOf(const std::string& url) {
  if (url.empty()) {
    return {};
  }
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t slash = url.find('/', start);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

bool UsableKey(const std::string& key) {
  return key.size() == 16 || key.size() == 24 || key.size() == 32;
}

// Waits for SIGTERM or SIGINT (blocked in every thread) or the end of the lifetime.
void WaitForEnd(const sigset_t& signals, double lifetimeSeconds) {
  timespec limit{};
  limit.tv_sec = static_cast<time_t>(lifetimeSeconds);
  limit.tv_nsec = static_cast<long>((lifetimeSeconds - std::floor(lifetimeSeconds)) * 1e9);
  for (;;) {
    const int signal = sigtimedwait(&signals, nullptr, &limit);
    if (signal == SIGTERM || signal == SIGINT) {
      engine::LogInfo("standin: stopping on a signal");
      return;
    }
    if (signal < 0 && errno == EAGAIN) {
      engine::LogInfo("standin: stopping at the end of its lifetime");
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<standin::Options> options =
      standin::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "standin-server: %s\n%s", error.c_str(), standin::Usage().c_str());
    return 2;
  }
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(options->settingsFile);
  if (!settings) {
    return 2;
  }
  if (!UsableKey(settings->GameServerKey) || !UsableKey(settings->APIKey)) {
    engine::LogError("standin: GameServerKey and APIKey must be 16, 24 or 32 characters");
    return 2;
  }

  // Before any thread starts, so that only WaitForEnd takes these signals.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  standin::StandInConfig config;
  config.gameServerKey = settings->GameServerKey;
  config.apiKey = settings->APIKey;
  config.apiPath = PathOf(settings->APIBaseURL);
  config.tournamentPath = PathOf(settings->TournamentAPIURL);
  config.tournamentServer = options->tournamentServer;
  config.backOfficePath = PathOf(settings->BackOfficeAPIURL);
  config.ipEchoPath = PathOf(settings->IpEchoURL);
  config.uploadPath = PathOf(settings->FileUploadURL);
  config.botPath = PathOf(settings->BotAPIBaseURL);
  config.chatPath = PathOf(settings->ClickToChatBaseURL);
  config.homeConfigPath = PathOf(ludo::BaseAddress(settings->HomeConfigURL));
  config.botToken = std::string(engine::json::TrimBlanks(settings->BotToken));
  config.fixturesFile = options->fixturesFile;
  config.filesFolder = options->filesFolder;
  config.timing = {options->keepAliveTimeout, options->disconnectTimeout, options->connectionTimeout};
  standin::StandIn server(config);
  if (!server.Start(options->port, options->controlPort)) {
    return 1;
  }
  std::printf("standin listening on 127.0.0.1:%d control 127.0.0.1:%d\n", server.Port(),
              server.ControlPort());
  std::fflush(stdout);

  WaitForEnd(signals, options->lifetimeSeconds);
  server.Stop();
  return 0;
}
