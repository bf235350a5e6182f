// SPDX-License-Identifier: MIT
#include "tools/standin-server/testing/StandInProcess.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "engine/json/Codec.h"
#include "engine/time/MachineClock.h"

extern char** environ;

namespace standin::testing {
namespace {

using engine::json::Json;
using Clock = engine::MachineClock;

// %g keeps whole numbers short on the command line: 20 becomes "20" and 0.5 stays "0.5". It keeps
// six significant digits.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The first line the child writes, within `timeout`; nothing when it ends or says nothing.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  const Clock::time_point deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The cast to milliseconds rounds down, so one is added: with 0.4 ms left, poll would
    // otherwise get 0 and the loop would spin. A timeout or an interrupted poll goes back to the
    // deadline check.
    if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) {
      continue;
    }
    char c = 0;
    // Reading one byte at a time takes nothing beyond the newline. End of file means the child
    // closed its output before finishing the line, and whatever had arrived is dropped.
    if (read(fd, &c, 1) != 1) {
      return std::nullopt;
    }
    if (c == '\n') {
      return line;
    }
    line += c;
  }
  return std::nullopt;
}

// The control port's body of a fault (Control.h, /backoffice/fault); without one it clears the endpoint's.
Json FaultBody(std::string_view endpoint, const std::optional<BackOfficeFault>& fault) {
  Json body = {{"endpoint", std::string(endpoint)}};
  if (fault) {
    body["status"] = fault->httpStatus;
    body["silentMs"] = fault->silentMs;
    body["drop"] = fault->drop;
    // A negative count means no count was set, so the key is left out of the request.
    if (fault->count >= 0) {
      body["count"] = fault->count;
    }
  }
  return body;
}

}  // namespace

// Kill does not check pid_ itself. After Stop or Kill it is -1, and kill(-1, SIGKILL) would signal
// every process the user may signal, so the Running check has to come first.
StandInProcess::~StandInProcess() {
  if (Running()) {
    Kill();
  }
}

// Returns true only once the child has reported both ports. After a false return from a failed
// launch no child is left running, but options_ already holds the new options.
bool StandInProcess::Start(LaunchOptions options) {
  if (Running()) {
    std::fprintf(stderr, "StandInProcess: already running\n");
    return false;
  }
  options_ = std::move(options);
  if (options_.fixturesFile.empty()) {
    options_.fixturesFile = STANDIN_DEFAULT_FIXTURES;
  }
  if (options_.settingsFile.empty()) {
    options_.settingsFile = ludo::DefaultSettingsFile();
  }
  // The child gets the same settings file by name. It is loaded here too because ClientSettings,
  // OnOwnPort's callers and BackOfficeUrl take their paths from it, and so match what the child
  // serves.
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(options_.settingsFile);
  if (!settings) {
    return false;
  }
  settings_ = *settings;

  std::vector<std::string> arguments{STANDIN_SERVER_BINARY,
                                     "--settings",
                                     options_.settingsFile,
                                     "--port",
                                     std::to_string(options_.port),
                                     "--control-port",
                                     std::to_string(options_.controlPort),
                                     "--lifetime",
                                     Number(options_.lifetimeSeconds),
                                     "--keep-alive",
                                     Number(options_.keepAliveTimeout),
                                     "--disconnect-timeout",
                                     Number(options_.disconnectTimeout),
                                     "--connection-timeout",
                                     Number(options_.connectionTimeout),
                                     "--fixtures",
                                     options_.fixturesFile};
  // The optional flags are passed only when set, so an empty value never appears as an argument.
  if (!options_.filesFolder.empty()) {
    arguments.insert(arguments.end(), {"--files", options_.filesFolder});
  }
  if (!options_.tournamentServer.empty()) {
    arguments.insert(arguments.end(), {"--tournament-server", options_.tournamentServer});
  }
  // These pointers lead into the strings of `arguments`, which must not be changed or grown until
  // the spawn is done. posix_spawn finds the end of the list by the null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  int pipeEnds[2];
  // Close-on-exec keeps both original pipe ends out of the child. The copy that dup2 makes on
  // descriptor 1 does not carry the flag, so standard output is the child's only hold on the pipe.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    std::perror("StandInProcess: pipe");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child gets no input from the test's terminal. Its standard error is not redirected, so its
  // messages show up among the test's own.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end: while it is open, a child that dies early would not
  // cause end of file, and ReadLine would wait out its full timeout.
  close(pipeEnds[1]);
  if (spawned != 0) {
    std::fprintf(stderr, "StandInProcess: cannot start %s\n", argv[0]);
    close(pipeEnds[0]);
    return false;
  }
  // Set before the wait for the line, because Kill needs both fields if the child does not come
  // up.
  pid_ = pid;
  output_ = pipeEnds[0];

  const std::optional<std::string> line = ReadLine(output_, std::chrono::seconds(20));
  int port = 0;
  int controlPort = 0;
  // The format must match the line main prints, and both numbers must be read. A child that exits
  // early, for example on unusable settings, prints no such line and ends up here as well.
  if (!line || std::sscanf(line->c_str(), "standin listening on 127.0.0.1:%d control 127.0.0.1:%d", &port,
                           &controlPort) != 2) {
    std::fprintf(stderr, "StandInProcess: the stand-in did not come up\n");
    Kill();
    return false;
  }
  port_ = port;
  controlPort_ = controlPort;
  return true;
}

// True only when the child ended by itself with status 0. It is false when nothing was running,
// when the child had to be killed, and when it exited with another status or died from a signal.
bool StandInProcess::Stop() {
  if (!Running()) {
    return false;
  }
  kill(pid_, SIGTERM);
  int status = 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  pid_t done = 0;
  // With WNOHANG, waitpid gives 0 while the child still runs, so this checks every 10 ms for up to
  // 10 seconds.
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    std::fprintf(stderr, "StandInProcess: the stand-in did not stop on SIGTERM\n");
    Kill();
    return false;
  }
  // Once the child is reaped the system may give its number to another process, so pid_ must not
  // be kept.
  pid_ = -1;
  close(output_);
  output_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Asks for the same ports again, so addresses already handed to a client stay valid. The result of
// Stop is not looked at: a server that had to be killed is started again too.
bool StandInProcess::Restart() {
  LaunchOptions options = options_;
  options.port = port_;
  options.controlPort = controlPort_;
  Stop();
  return Start(options);
}

// Needs a running child. SIGKILL cannot be caught or blocked, so the waitpid without a time limit
// is sure to get its child back.
void StandInProcess::Kill() {
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  close(output_);
  output_ = -1;
}

// The path must bring its own leading slash, since none is added after the port.
std::string StandInProcess::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Gives a copy of the loaded settings with the service addresses moved to this server; settings_
// itself stays as read, because OnOwnPort's callers still need the original paths. The ports are
// read at the time of the call, so call it after Start.
ludo::Settings StandInProcess::ClientSettings() const {
  ludo::Settings settings = settings_;
  settings.ServerAddress = "127.0.0.1:" + std::to_string(port_);
  settings.APIBaseURL = Url("/api/");
  settings.BackOfficeAPIURL = Url("/backoffice/");
  settings.TournamentAPIURL = OnOwnPort(settings_.TournamentAPIURL);
  settings.IpEchoURL = Url("/ip");
  settings.FileUploadURL = OnOwnPort(settings_.FileUploadURL);
  settings.BotAPIBaseURL = OnOwnPort(settings_.BotAPIBaseURL);
  settings.ClickToChatBaseURL = OnOwnPort(settings_.ClickToChatBaseURL);
  // An empty address stays empty here, as OnOwnPort would turn it into the root path "/".
  settings.HomeConfigURL = settings_.HomeConfigURL.empty() ? "" : OnOwnPort(settings_.HomeConfigURL);
  settings.AllowedServerHosts = {"127.0.0.1"};
  settings.PlatformName = "Android";
  return settings;
}

// Keeps everything from the first slash after the host and replaces what comes before it. The
// search starts 3 characters past the scheme's end so that the slashes of "://" are not taken for
// the path. An address ending in "host/bot/x" gives "/bot/x" on port_; one without a path gives
// "/".
std::string StandInProcess::OnOwnPort(std::string_view address) const {
  const std::size_t scheme = address.find("://");
  const std::size_t slash = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return Url(slash == std::string::npos ? "/" : address.substr(slash));
}

// The path is appended as it stands: with a base path of "/backoffice/", pass "Name" and not
// "/Name".
std::string StandInProcess::BackOfficeUrl(std::string_view path) const {
  return OnOwnPort(settings_.BackOfficeAPIURL) + std::string(path);
}

// Opens a new connection for each call and blocks until the reply or a timeout: 2 seconds to
// connect, 10 to read. No answer and an answer other than 200 both give nothing. The body is used
// only for POST. lastControlError_ is written on failure alone, so after a success it still holds
// the older text.
std::optional<Json> StandInProcess::Control(std::string_view method, std::string_view path,
                                            const Json& body) {
  httplib::Client client("127.0.0.1", controlPort_);
  client.set_connection_timeout(std::chrono::seconds(2));
  client.set_read_timeout(std::chrono::seconds(10));
  const std::string target(path);
  const httplib::Result result =
      method == "GET" ? client.Get(target.c_str())
                      : client.Post(target.c_str(), engine::json::Dump(body), "application/json");
  if (!result || result->status != 200) {
    const std::optional<Json> error = result ? engine::json::Parse(result->body) : std::nullopt;
    lastControlError_ = error && error->is_object() && (*error)["error"].is_string()
                            ? (*error)["error"].get<std::string>()
                            : (result ? result->body : httplib::to_string(result.error()));
    std::fprintf(stderr, "StandInProcess: control %s %s failed: %s\n", std::string(method).c_str(),
                 target.c_str(), result ? result->body.c_str() : httplib::to_string(result.error()).c_str());
    return std::nullopt;
  }
  return engine::json::Parse(result->body);
}

// Sends one record under "record"; PushArguments sends the argument list under "args" to the same
// path. Nothing means the request failed, while 0 means the reply counted no deliveries or had no
// count.
std::optional<int> StandInProcess::Push(std::string_view method, const Json& record,
                                        std::string_view connection) {
  Json body = {{"method", std::string(method)}, {"record", record}};
  // An empty connection leaves the key out, so the request names no particular receiver.
  if (!connection.empty()) {
    body["connection"] = std::string(connection);
  }
  const std::optional<Json> reply = Control("POST", "/push", body);
  return reply ? std::optional<int>(reply->value("delivered", 0)) : std::nullopt;
}

std::optional<int> StandInProcess::PushArguments(std::string_view method, const Json& arguments,
                                                 std::string_view connection) {
  Json body = {{"method", std::string(method)}, {"args", arguments}};
  if (!connection.empty()) {
    body["connection"] = std::string(connection);
  }
  const std::optional<Json> reply = Control("POST", "/push", body);
  return reply ? std::optional<int>(reply->value("delivered", 0)) : std::nullopt;
}

// One request carries the whole burst, so the rate does not depend on round trips from the test.
// The result tells only whether the request was accepted, not how many messages were delivered.
bool StandInProcess::PushBurst(std::string_view method, const Json& arguments, int count, int perSecond) {
  const Json body = {
      {"method", std::string(method)}, {"args", arguments}, {"count", count}, {"perSecond", perSecond}};
  return Control("POST", "/push", body).has_value();
}

bool StandInProcess::HoldReplies() {
  return Control("POST", "/replies/hold").has_value();
}

// Nothing means the request failed; 0 is a valid answer when no reply was being held.
std::optional<int> StandInProcess::ReleaseReplies() {
  const std::optional<Json> reply = Control("POST", "/replies/release");
  return reply ? std::optional<int>(reply->value("released", 0)) : std::nullopt;
}

bool StandInProcess::DelayReplies(int milliseconds) {
  return Control("POST", "/replies/delay", {{"ms", milliseconds}}).has_value();
}

bool StandInProcess::DropReplies(int count) {
  return Control("POST", "/replies/drop", {{"count", count}}).has_value();
}

bool StandInProcess::ScriptRpc(std::string_view method, const ludo::BaseDataModel& reply) {
  return Control("POST", "/script/rpc",
                 {{"method", std::string(method)}, {"reply", engine::json::ToJson(reply)}})
      .has_value();
}

// The null reply is what tells this request apart from ScriptRpc, which uses the same path.
bool StandInProcess::ClearRpcScript(std::string_view method) {
  return Control("POST", "/script/rpc", {{"method", std::string(method)}, {"reply", nullptr}}).has_value();
}

// Without a reply the body holds null next to the status, so a bare HTTP status can be scripted.
bool StandInProcess::ScriptApi(std::string_view method, const std::optional<ludo::BaseDataModel>& reply,
                               int httpStatus) {
  return Control("POST", "/script/api",
                 {{"method", std::string(method)},
                  {"reply", reply ? engine::json::ToJson(*reply) : Json()},
                  {"status", httpStatus}})
      .has_value();
}

// Sends neither "reply" nor "status". A null reply would not do as the sign for clearing, since
// ScriptApi sends one when it scripts only a status.
bool StandInProcess::ClearApiScript(std::string_view method) {
  return Control("POST", "/script/api", {{"method", std::string(method)}}).has_value();
}

bool StandInProcess::ScriptApiWrongKey(std::string_view method) {
  return Control("POST", "/script/api", {{"method", std::string(method)}, {"wrongKey", true}}).has_value();
}

bool StandInProcess::HoldApi() {
  return Control("POST", "/api/hold").has_value();
}

// The index is the one HeldApi reports for the call. ReleaseAllApi uses the same path without an
// index.
bool StandInProcess::ReleaseApi(std::uint64_t index) {
  return Control("POST", "/api/release", {{"index", index}}).has_value();
}

std::optional<int> StandInProcess::ReleaseAllApi() {
  const std::optional<Json> reply = Control("POST", "/api/release");
  return reply ? std::optional<int>(reply->value("released", 0)) : std::nullopt;
}

// An empty list can mean that nothing is held or that the status request failed.
std::vector<HeldApiCall> StandInProcess::HeldApi() {
  std::vector<HeldApiCall> held;
  const std::optional<Json> status = Control("GET", "/status");
  if (!status) {
    return held;
  }
  // value returns copies, so the loop runs over its own array and does not refer into the
  // temporary "api" object. Missing keys fall back to an empty list.
  for (const Json& entry : status->value("api", Json::object()).value("held", Json::array())) {
    held.push_back(
        {entry.value("index", std::uint64_t{0}), entry.value("method", ""), entry.value("data", Json())});
  }
  return held;
}

// No entry and an entry that is itself JSON null send the same request, so the server cannot tell
// them apart.
bool StandInProcess::SetFixture(std::string_view method, const std::optional<Json>& entry) {
  return Control("POST", "/fixture/rpc", {{"method", std::string(method)}, {"entry", entry.value_or(Json())}})
      .has_value();
}

bool StandInProcess::SetBackOfficeFixture(std::string_view path, const std::optional<Json>& entry) {
  return Control("POST", "/fixture/http", {{"path", std::string(path)}, {"entry", entry.value_or(Json())}})
      .has_value();
}

// Only the method name is sent, without a record; use Push to supply the record from the test.
std::optional<int> StandInProcess::PushFixture(std::string_view method, std::string_view connection) {
  Json body = {{"method", std::string(method)}};
  if (!connection.empty()) {
    body["connection"] = std::string(connection);
  }
  const std::optional<Json> reply = Control("POST", "/fixture/push", body);
  return reply ? std::optional<int>(reply->value("delivered", 0)) : std::nullopt;
}

// The optional is empty only when the request failed. A reply without "Data" gives an optional
// that holds JSON null, so check both.
std::optional<Json> StandInProcess::PatchAuthorize(const Json& patch) {
  const std::optional<Json> reply = Control("POST", "/backoffice/authorize", patch);
  return reply ? std::optional<Json>(reply->value("Data", Json())) : std::nullopt;
}

bool StandInProcess::SetBackOfficeFault(std::string_view endpoint,
                                        const std::optional<BackOfficeFault>& fault) {
  return Control("POST", "/backoffice/fault", FaultBody(endpoint, fault)).has_value();
}

// Takes the same body as SetBackOfficeFault on another path, so here too passing no fault clears
// the endpoint's fault.
bool StandInProcess::SetOutboundFault(std::string_view endpoint,
                                      const std::optional<BackOfficeFault>& fault) {
  return Control("POST", "/outbound/fault", FaultBody(endpoint, fault)).has_value();
}

std::optional<int> StandInProcess::CloseConnections(DropMode mode) {
  const std::optional<Json> reply =
      Control("POST", "/connections/close", {{"mode", mode == DropMode::Cut ? "cut" : "reconnect"}});
  return reply ? std::optional<int>(reply->value("closed", 0)) : std::nullopt;
}

// StartListener goes through the control port, which has its own listener, so the server can still
// be told to listen again.
bool StandInProcess::StopListener() {
  return Control("POST", "/listener/stop").has_value();
}

bool StandInProcess::StopListenerFor(int milliseconds) {
  return Control("POST", "/listener/stop", {{"forMs", milliseconds}}).has_value();
}

bool StandInProcess::StartListener() {
  return Control("POST", "/listener/start").has_value();
}

bool StandInProcess::SetMatchScript(std::string_view name, const Json& steps) {
  return Control("POST", "/match/script", {{"name", std::string(name)}, {"steps", steps}}).has_value();
}

bool StandInProcess::SetDefaultMatchScript(std::string_view name) {
  return Control("POST", "/match/default", {{"name", std::string(name)}}).has_value();
}

// JSON keys are case-sensitive: the two ids are spelled with capitals and "name" is not. OpenRoom
// sends the same three keys to its own path.
bool StandInProcess::StartMatch(std::string_view lobbyId, std::string_view roomId, std::string_view name) {
  return Control("POST", "/match/start",
                 {{"LobbyId", std::string(lobbyId)},
                  {"RoomId", std::string(roomId)},
                  {"name", std::string(name)}})
      .has_value();
}

bool StandInProcess::OpenRoom(std::string_view lobbyId, std::string_view roomId, std::string_view name) {
  return Control("POST", "/rooms/open",
                 {{"LobbyId", std::string(lobbyId)},
                  {"RoomId", std::string(roomId)},
                  {"name", std::string(name)}})
      .has_value();
}

bool StandInProcess::FailRandomJoins(int count) {
  return Control("POST", "/joins/fail", {{"count", count}}).has_value();
}

bool StandInProcess::FailRejoins(int count) {
  return Control("POST", "/rejoins/fail", {{"count", count}}).has_value();
}

bool StandInProcess::FailRegistration(bool fail) {
  return Control("POST", "/accounts/fail", {{"registration", fail}}).has_value();
}

// Shares its path with FailRegistration, but each sends only its own key and says nothing about
// the other setting.
bool StandInProcess::FailUserConnects(int count) {
  return Control("POST", "/accounts/fail", {{"userConnects", count}}).has_value();
}

bool StandInProcess::SetKycState(std::string_view userId, std::string_view state, std::string_view remark) {
  return Control("POST", "/kyc",
                 {{"UserId", std::string(userId)},
                  {"state", std::string(state)},
                  {"remark", std::string(remark)}})
      .has_value();
}

// Like Rooms and Connections, this hands back the reply as raw JSON for the test to pick apart.
std::optional<Json> StandInProcess::Matches() {
  return Control("GET", "/match");
}

// Fetches the whole list each time. Fields an item lacks get empty or zero values, and a failed
// request gives an empty list, just as when nothing was received.
std::vector<ReceivedCall> StandInProcess::Received() {
  std::vector<ReceivedCall> calls;
  const std::optional<Json> reply = Control("GET", "/received");
  // The check has to come before the lookup below: on a const Json, operator[] with a missing key
  // is undefined behaviour.
  if (!reply || !reply->contains("received")) {
    return calls;
  }
  for (const Json& item : (*reply)["received"]) {
    calls.push_back(ReceivedCall{item.value("seq", std::uint64_t{0}), item.value("channel", ""),
                                 item.value("connection", ""), item.value("method", ""),
                                 item.value("json", Json()), item.value("error", "")});
  }
  return calls;
}

bool StandInProcess::ClearReceived() {
  return Control("POST", "/received/clear").has_value();
}

// Gives the first listed call of this method with a sequence number above afterSeq: with 7, call 7
// is passed over and call 8 matches. Passing the last number seen keeps an older call from being
// taken for the new one. The list is checked at least once, even with a zero timeout, and a slow
// control request can run past the deadline.
std::optional<ReceivedCall> StandInProcess::WaitForReceived(std::string_view method, std::uint64_t afterSeq,
                                                            std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  do {
    for (ReceivedCall& call : Received()) {
      if (call.seq > afterSeq && call.method == method) {
        // The call belongs to the temporary list of this round, which is about to go away, so its
        // JSON can be moved out.
        return std::move(call);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (Clock::now() < deadline);
  return std::nullopt;
}

// Returns all held calls once there are at least `count`, so the list may be longer than asked
// for. On a timeout it is empty even if some calls were held, and a count of 0 returns after the
// first look.
std::vector<HeldApiCall> StandInProcess::WaitForHeldApi(std::size_t count,
                                                        std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  do {
    std::vector<HeldApiCall> held = HeldApi();
    if (held.size() >= count) {
      return held;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (Clock::now() < deadline);
  return {};
}

std::optional<Json> StandInProcess::Rooms() {
  return Control("GET", "/rooms");
}

std::optional<Json> StandInProcess::Connections() {
  return Control("GET", "/connections");
}

}  // namespace standin::testing
