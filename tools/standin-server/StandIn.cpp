// SPDX-License-Identifier: MIT
#include "tools/standin-server/StandIn.h"

#include <httplib.h>

#include "engine/base/Log.h"

namespace standin {
namespace {

// Every held poll and open stream takes one thread of the public port.
constexpr std::size_t kPublicThreads = 64;
constexpr std::size_t kControlThreads = 4;

// A prefix that takes only its own paths.
bool Routable(const std::string& path) {
  // An empty path or one of slashes alone would be normalised to "/", which takes every path and
  // would hide the routes added after it.
  return path.find_first_not_of('/') != std::string::npos;
}

}  // namespace

// Members are built in the order the class declares them, not the order written here, and many
// receive references to others. Keep this in mind when moving a declaration. The body then adds
// the routes; the router takes the first match, so their order decides which handler wins where
// prefixes overlap.
StandIn::StandIn(const StandInConfig& config)
    : fixturesFile_(config.fixturesFile),
      tournamentServer_(config.tournamentServer),
      outbox_(loop_, connections_),
      hub_(loop_, outbox_, recorder_, scripts_, fixtures_, config.gameServerKey),
      hubEndpoint_(connections_, hub_, config.timing),
      api_(recorder_, scripts_, fixtures_, apiGate_, config.apiKey),
      backOffice_(recorder_, fixtures_),
      outbound_(recorder_, config.botToken),
      files_(config.filesFolder),
      public_(
          "public", kPublicThreads,
          [this](const httplib::Request& request, httplib::Response& response,
                 const std::atomic<bool>& stopped) { router_.Dispatch(request, response, stopped); },
          [this] {
            // Requests can be waiting on a connection or at the API gate, so the public port is
            // given a way to wake both kinds.
            connections_.WakeAll();
            apiGate_.WakeAll();
          }),
      controlHandler_(ControlParts{loop_, connections_, outbox_, hub_, scripts_, recorder_, fixtures_,
                                   backOffice_, outbound_, public_, config.gameServerKey, apiGate_}),
      control_("control", kControlThreads,
               [this](const httplib::Request& request, httplib::Response& response,
                      const std::atomic<bool>&) { controlHandler_.Handle(request, response); },
               {}) {
  // The hub comes first, so no configured path can take its requests. Its endpoint is the one
  // handler here that is given the base as well as the rest.
  router_.Add("/signalr",
              [this](const httplib::Request& request, httplib::Response& response, std::string_view base,
                     std::string_view rest, const std::atomic<bool>& stopped) {
                hubEndpoint_.Handle(request, response, base, rest, stopped);
              });
  router_.Add(config.apiPath, [this](const httplib::Request& request, httplib::Response& response,
                                     std::string_view, std::string_view, const std::atomic<bool>& stopped) {
    api_.Handle(request, response, stopped);
  });
  // The tournament calls share the API handler. When both paths are the same the first route
  // already takes them, and a second would never be reached.
  if (Routable(config.tournamentPath) && config.tournamentPath != config.apiPath) {
    router_.Add(config.tournamentPath,
                [this](const httplib::Request& request, httplib::Response& response, std::string_view,
                       std::string_view,
                       const std::atomic<bool>& stopped) { api_.Handle(request, response, stopped); });
  }
  // The rest of the path is passed on, as the back office serves what lies below its prefix.
  if (Routable(config.backOfficePath)) {
    router_.Add(config.backOfficePath,
                [this](const httplib::Request& request, httplib::Response& response, std::string_view,
                       std::string_view rest, const std::atomic<bool>& stopped) {
                  backOffice_.Handle(request, response, rest, stopped);
                });
  }
  // The answer is the peer's address as this server sees it, so a client on the same machine reads
  // a loopback address.
  if (Routable(config.ipEchoPath)) {
    router_.Add(config.ipEchoPath, [](const httplib::Request& request, httplib::Response& response,
                                      std::string_view, std::string_view, const std::atomic<bool>&) {
      response.set_content(request.remote_addr, "text/plain; charset=UTF-8");
    });
  }
  // The rest is ignored, so a POST anywhere below the upload path is handled as an upload.
  if (Routable(config.uploadPath)) {
    router_.Add(config.uploadPath,
                [this](const httplib::Request& request, httplib::Response& response, std::string_view,
                       std::string_view,
                       const std::atomic<bool>& stopped) { outbound_.Upload(request, response, stopped); });
  }
  // Here the rest matters: it holds "/bot", the token and the method name, which Bot takes apart.
  if (Routable(config.botPath)) {
    router_.Add(config.botPath,
                [this](const httplib::Request& request, httplib::Response& response, std::string_view,
                       std::string_view rest, const std::atomic<bool>& stopped) {
                  outbound_.Bot(request, response, rest, stopped);
                });
  }
  if (Routable(config.chatPath)) {
    router_.Add(config.chatPath, [](const httplib::Request& request, httplib::Response& response,
                                    std::string_view, std::string_view, const std::atomic<bool>&) {
      Outbound::Page(request, response, "Click-to-chat");
    });
  }
  // The rules and videos pages have fixed paths and follow the configured routes, so a configured
  // path that overlaps them wins. Paths below each prefix get the same page, which shows the path
  // asked for.
  router_.Add(
      std::string(Outbound::kRulesPath),
      [](const httplib::Request& request, httplib::Response& response, std::string_view, std::string_view,
         const std::atomic<bool>&) { Outbound::Page(request, response, "Game Rules"); });
  router_.Add(
      std::string(Outbound::kVideosPath),
      [](const httplib::Request& request, httplib::Response& response, std::string_view, std::string_view,
         const std::atomic<bool>&) { Outbound::Page(request, response, "How to Play"); });
  // No Routable check is needed, since the fixed ending keeps this from being "/". A home path of
  // "/" gives a doubled slash, which the router folds into one.
  router_.Add(
      config.homeConfigPath + std::string(Outbound::kHomeConfigPath),
      [this](const httplib::Request& request, httplib::Response& response, std::string_view, std::string_view,
             const std::atomic<bool>&) { outbound_.HomeConfig(request, response); });
  router_.Add("/files", [this](const httplib::Request& request, httplib::Response& response, std::string_view,
                               std::string_view rest, const std::atomic<bool>& stopped) {
    // The request is recorded before the fault and the file are looked up, so failed and missing
    // downloads show too. A rest of "/a.png" is recorded as the method "files/a.png", with null as
    // its json.
    recorder_.Add({"files", "", "files" + std::string(rest), nullptr, ""});
    // Answer returns true when the fault has dealt with the response, and the file must then not
    // be written over it.
    if (!FaultTable::Answer(outbound_.Faults().Take("files"), response, stopped)) {
      files_.Handle(request, response, rest);
    }
  });
}

// Stop runs here even when the owner has called it already or Start failed partway, so each of its
// steps must bear being repeated and being used on a port that was not started.
StandIn::~StandIn() {
  Stop();
}

bool StandIn::Start(int port, int controlPort) {
  std::string error;
  // The fixtures are loaded before a port opens, so a bad file ends the start with nothing
  // listening.
  if (!fixtures_.Load(fixturesFile_, error)) {
    engine::LogError("standin: " + error);
    return false;
  }
  if (!public_.Start(port)) {
    return false;
  }
  // This has to follow the public port's start: with port 0 the real number is known only once the
  // port is bound, and the fixtures' addresses are built from it.
  fixtures_.SetBase("http://127.0.0.1:" + std::to_string(public_.Port()) + "/", tournamentServer_);
  // When the control port fails to start, the public one is already running and goes on until Stop
  // or the destructor ends it.
  return control_.Start(controlPort);
}

// Both ports are told to stop before either is waited for, and the connections are shut down in
// between, so that requests held on them can finish before the joins.
void StandIn::Stop() {
  control_.Stop();
  connections_.Shutdown();
  public_.Stop();
  // Control requests use the loop, so they end before it does.
  control_.Join();
  // The hub behind the public port uses the loop as well, so these requests must also be over
  // before the loop stops.
  public_.Join();
  loop_.Stop();
}

}  // namespace standin
