// SPDX-License-Identifier: MIT
// The stand-in game server put together: the public port (hub, API channel, back office, IP echo, files,
// and the outbound services: upload, bot API, rules and click-to-chat pages), the control port, the loop that
// runs the hub, and the state they share. Start reads the fixtures and binds both ports; Stop ends every
// request, then the loop.
#pragma once

#include <string>

#include "tools/standin-server/ApiChannel.h"
#include "tools/standin-server/ApiGate.h"
#include "tools/standin-server/BackOffice.h"
#include "tools/standin-server/Connections.h"
#include "tools/standin-server/Control.h"
#include "tools/standin-server/Files.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/Hub.h"
#include "tools/standin-server/HubEndpoint.h"
#include "tools/standin-server/Listener.h"
#include "tools/standin-server/Loop.h"
#include "tools/standin-server/Outbound.h"
#include "tools/standin-server/Outbox.h"
#include "tools/standin-server/Recorder.h"
#include "tools/standin-server/Router.h"
#include "tools/standin-server/Scripts.h"

namespace standin {

struct StandInConfig {
  std::string gameServerKey;
  std::string apiKey;
  // The path the API channel answers at (the path of APIBaseURL), e.g. "/api/".
  std::string apiPath;
  // The path the tournament API answers at too (the path of TournamentAPIURL); empty or "/": only apiPath.
  std::string tournamentPath;
  // What "{tournament}" stands for in the fixtures.
  std::string tournamentServer;
  // The path the back-office endpoints live under (the path of BackOfficeAPIURL), e.g. "/backoffice/".
  // Empty, or "/", leaves them out (they would hide the routes after them).
  std::string backOfficePath;
  // The path of IpEchoURL: a GET there answers the caller's address as plain text. Empty or "/": none.
  std::string ipEchoPath;
  // The paths of FileUploadURL, BotAPIBaseURL and ClickToChatBaseURL, and the bot token the bot API takes
  // (Outbound.h). Empty or "/": that service is left out.
  std::string uploadPath;
  std::string botPath;
  std::string chatPath;
  // The path of HomeConfigURL, under which the home configuration answers (Outbound.h).
  std::string homeConfigPath;
  std::string botToken;
  std::string fixturesFile;
  // Served at "/files/NAME"; empty serves nothing.
  std::string filesFolder;
  HubTiming timing;
};

class StandIn {
 public:
  explicit StandIn(const StandInConfig& config);
  ~StandIn();

  bool Start(int port, int controlPort);
  void Stop();
  int Port() const { return public_.Port(); }
  int ControlPort() const { return control_.Port(); }

 private:
  Loop loop_;
  Connections connections_;
  Recorder recorder_;
  Scripts scripts_;
  Fixtures fixtures_;
  const std::string fixturesFile_;
  const std::string tournamentServer_;
  Outbox outbox_;
  Hub hub_;
  HubEndpoint hubEndpoint_;
  ApiGate apiGate_;
  ApiChannel api_;
  BackOffice backOffice_;
  Outbound outbound_;
  Files files_;
  Router router_;
  Listener public_;
  Control controlHandler_;
  Listener control_;
};

}  // namespace standin
