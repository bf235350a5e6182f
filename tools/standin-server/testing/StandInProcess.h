// SPDX-License-Identifier: MIT
// Runs the stand-in game server (tools/standin-server) as a child process for a test, and drives its
// control interface with synchronous calls. Start reads the ports the program prints; the destructor
// kills it. Control calls give nothing (or false) when the stand-in does not answer 200; none throws.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "engine/json/Record.h"
#include "net/HubModels.h"
#include "tools/standin-server/BackOffice.h"

namespace standin::testing {

// The demo account of fixtures/demo.json (its "loginuser" entry).
inline constexpr std::string_view kDemoMobile = "9876543210";
inline constexpr std::string_view kDemoPin = "1234";

// How CloseConnections ends the receive channels.
enum class DropMode {
  // As a server host that shuts down: held polls end with the reconnect hint (T:1), streams end.
  Reconnect,
  // As a dropped network link: responses break off.
  Cut,
};

struct LaunchOptions {
  // Empty: the checkout's config/local.json.
  std::string settingsFile;
  // Empty: the checkout's tools/standin-server/fixtures/demo.json.
  std::string fixturesFile;
  // Served at "/files/NAME"; empty serves none.
  std::string filesFolder;
  // What "{tournament}" stands for in the fixtures; empty: nothing.
  std::string tournamentServer;
  // 0: any free port.
  int port = 0;
  int controlPort = 0;
  double lifetimeSeconds = 120;
  // The hub's negotiate values in seconds.
  double keepAliveTimeout = 20;
  double disconnectTimeout = 30;
  double connectionTimeout = 110;
};

// One entry of what the stand-in received (Control.h, GET /received).
struct ReceivedCall {
  std::uint64_t seq = 0;
  std::string channel;
  std::string connection;
  std::string method;
  engine::json::Json json;
  std::string error;
};

// An API request the gate holds (Control.h, POST /api/hold).
struct HeldApiCall {
  std::uint64_t index = 0;
  std::string method;
  engine::json::Json data;
};

class StandInProcess {
 public:
  StandInProcess() = default;
  ~StandInProcess();
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  // Starts the program and waits up to 20 s for its line; false, with the reason on stderr, otherwise.
  bool Start(LaunchOptions options = {});
  // SIGTERM, then SIGKILL after 10 s; true when it had exited by itself with status 0.
  bool Stop();
  // Stops it and starts it again on the same ports with the same options.
  bool Restart();
  bool Running() const { return pid_ > 0; }

  int Port() const { return port_; }
  int ControlPort() const { return controlPort_; }
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string Url(std::string_view path = {}) const;
  // The address with its scheme and authority replaced by the stand-in's, path and query kept
  // ("http://127.0.0.1:5081/bot/" gives "http://127.0.0.1:PORT/bot/").
  std::string OnOwnPort(std::string_view address) const;
  // The settings' BackOfficeAPIURL followed by `path` ("api/authorize"), with the stand-in's port.
  std::string BackOfficeUrl(std::string_view path) const;
  // The settings the program was started with (the cipher keys among them).
  const ludo::Settings& Settings() const { return settings_; }
  // The settings of a client of this stand-in: its keys, every address pointing at it, and the Android
  // platform for the start-up's decisions.
  ludo::Settings ClientSettings() const;

  // Any control call: `method` "GET" or "POST", the endpoint's path, a JSON body for POST.
  std::optional<engine::json::Json> Control(std::string_view method, std::string_view path,
                                            const engine::json::Json& body = engine::json::Json::object());
  // Why the last control call that failed failed: the stand-in's {"error"} text, else its body, else the
  // transport's error.
  const std::string& LastControlError() const { return lastControlError_; }

  // A server invocation with `record` sealed under the game-server key as its one argument; to one
  // connection, or to every connected one when `connection` is empty. How many got it.
  std::optional<int> Push(std::string_view method, const engine::json::Json& record,
                          std::string_view connection = {});
  // The same with `arguments` (a JSON array) as they are.
  std::optional<int> PushArguments(std::string_view method, const engine::json::Json& arguments,
                                   std::string_view connection = {});

  // `count` calls of `method` with `arguments` and then the call's index, to every connected connection,
  // paced at `perSecond`; false when the stand-in refused.
  bool PushBurst(std::string_view method, const engine::json::Json& arguments, int count, int perSecond);

  bool HoldReplies();
  // How many held replies went out.
  std::optional<int> ReleaseReplies();
  bool DelayReplies(int milliseconds);
  bool DropReplies(int count);

  bool ScriptRpc(std::string_view method, const ludo::BaseDataModel& reply);
  bool ClearRpcScript(std::string_view method);
  // A null reply sends no body.
  bool ScriptApi(std::string_view method, const std::optional<ludo::BaseDataModel>& reply,
                 int httpStatus = 200);
  bool ClearApiScript(std::string_view method);
  // The method's answer (its script's, else the usual one) enciphered under a key other than the API key.
  bool ScriptApiWrongKey(std::string_view method);

  // The API gate (POST /api/hold, /api/release): API requests wait unanswered while it holds.
  bool HoldApi();
  // Answers the held request of that arrival index; true once its answer is made.
  bool ReleaseApi(std::uint64_t index);
  // Answers every held request in arrival order and ends holding; how many.
  std::optional<int> ReleaseAllApi();
  // The held requests in arrival order.
  std::vector<HeldApiCall> HeldApi();
  // Waits (checking every 10 ms, at most `timeout`) for `count` requests to be held; them all, or nothing.
  std::vector<HeldApiCall> WaitForHeldApi(std::size_t count,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Replaces a remote call's fixture entry (tools/standin-server/Fixtures.h); nothing restores the file's.
  bool SetFixture(std::string_view method, const std::optional<engine::json::Json>& entry);
  // The same for a back-office endpoint's reply ("api/validapp").
  bool SetBackOfficeFixture(std::string_view path, const std::optional<engine::json::Json>& entry);
  // The call's fixture reply pushed as an EventResponse; to one connection, or to every connected one.
  std::optional<int> PushFixture(std::string_view method, std::string_view connection = {});
  // Merges `patch` (MaintenanceUpdateModel members; null removes one) into the /api/authorize reply's
  // Data; the new Data.
  std::optional<engine::json::Json> PatchAuthorize(const engine::json::Json& patch);
  // Makes a back-office endpoint ("api/authorize") fail; nothing clears it.
  bool SetBackOfficeFault(std::string_view endpoint, const std::optional<BackOfficeFault>& fault);
  // The same for "upload", "sendMessage" or "files" (tools/standin-server/Outbound.h).
  bool SetOutboundFault(std::string_view endpoint, const std::optional<BackOfficeFault>& fault);

  // Ends every receive channel and forgets every connection; how many there were.
  std::optional<int> CloseConnections(DropMode mode = DropMode::Reconnect);
  bool StopListener();
  // Stops the public port and has it listen again after `milliseconds`.
  bool StopListenerFor(int milliseconds);
  bool StartListener();

  // Match scripts (tools/standin-server/MatchScript.h): adds or replaces one (false when refused, see
  // LastControlError), names the one new rooms run ("" none), runs one in a room from its first step.
  bool SetMatchScript(std::string_view name, const engine::json::Json& steps);
  bool SetDefaultMatchScript(std::string_view name);
  bool StartMatch(std::string_view lobbyId, std::string_view roomId, std::string_view name);
  // POST /rooms/open: an empty room with these ids, running the script, for a join by the ids.
  bool OpenRoom(std::string_view lobbyId, std::string_view roomId, std::string_view name);
  // The next `count` random joins fail with OnRoomJoinFailed.
  bool FailRandomJoins(int count);
  // POST /rejoins/fail: the next `count` ReJoinRoom calls fail.
  bool FailRejoins(int count);
  // POST /accounts/fail: every "registeruser" fails while `fail` is true.
  bool FailRegistration(bool fail);
  // POST /accounts/fail: the next `count` ConnectUser calls fail.
  bool FailUserConnects(int count);
  // The account's PAN review ("none", "pending", "approved", "rejected", "nostatus"), with the back office's
  // remark (/kyc).
  bool SetKycState(std::string_view userId, std::string_view state, std::string_view remark = {});
  // GET /match as it is.
  std::optional<engine::json::Json> Matches();

  std::vector<ReceivedCall> Received();
  bool ClearReceived();
  // Waits (checking every 10 ms, at most `timeout`) for the first entry of `method` after `afterSeq`.
  std::optional<ReceivedCall> WaitForReceived(std::string_view method, std::uint64_t afterSeq = 0,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // GET /rooms and GET /connections as they are.
  std::optional<engine::json::Json> Rooms();
  std::optional<engine::json::Json> Connections();

 private:
  void Kill();

  LaunchOptions options_;
  ludo::Settings settings_;
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
  int controlPort_ = 0;
  std::string lastControlError_;
};

}  // namespace standin::testing
