// SPDX-License-Identifier: MIT
// The control interface for tests, on its own port: HTTP with JSON bodies and JSON replies. Errors are
// 4xx with {"error": text}.
//   GET  /status               {"listening":b,"port":n,"replies":{..},"scripts":{..},"faults":{..},
//                              "api":{..}}: the faults of the back office and the outbound endpoints, the
//                              API gate's state (below)
//   POST /push                 {"method":M, "record":{..} | "args":[..] [,"connection":id]}
//                              -> {"delivered":n}; a record goes as its sealed JSON under the game-server
//                              key, args as they are; to one connection, or to every connected one
//                              With "count":n and "perSecond":r, n calls to every connected one, paced at
//                              r a second, each with its index 0..n-1 as a last argument -> {"scheduled":n}
//   POST /replies/hold         {} -> the reply gate's state {"holding","held","delayMs","dropNext"}
//   POST /replies/release      {} -> {"released":n} (in order; holding ends)
//   POST /replies/delay        {"ms":n} -> the gate's state (0: no delay)
//   POST /replies/drop         {"count":n} -> the gate's state
//   POST /script/rpc           {"method":M,"reply":{envelope}|null} -> the scripts {"rpc":[..],"api":[..]}
//   POST /script/api           {"method":M[,"reply":{envelope}|null][,"status":n][,"wrongKey":b]};
//                              wrongKey enciphers the reply (without one, the usual answer) under a key
//                              other than the API key; none of the three removes the script
//   POST /api/hold             {} -> the API gate's state {"holding":b,"held":[{"index","method","data"}]}:
//                              API requests wait unanswered from now on, "index" counting them by arrival
//   POST /api/release          {"index":n} -> the gate's state: that held request is answered (by the
//                              scripts and fixtures of now) before the call returns, holding goes on; 404
//                              when it is not held. {} -> {"released":n}: every held one in arrival order;
//                              holding ends. A held request whose port stops gets a 503
//   POST /connections/close    {["mode":"reconnect"|"cut"]} -> {"closed":n}: forgets every connection;
//                              held polls end with T:1 and streams end (reconnect, the default), or
//                              both break off (cut); a forgotten connection's /reconnect is taken
//   GET  /connections          {"connections":[{"id","transport","connected","queued","channels"}]}
//   POST /listener/stop        {["forMs":n]} -> {"listening":false,"port":n}; with forMs the port listens
//                              again after n ms (the back office and the hub down, then up)
//   POST /listener/start       {} -> {"listening":true,"port":n} (the same port)
//   GET  /received             {"received":[{"seq","channel","connection","method","json"[,"error"]}]}
//   POST /received/clear       {} -> {"cleared":n}
//   POST /fixture/rpc          {"method":M,"entry":{fixture entry}|null} -> {"method":M,"entry":..}: replaces
//                              the call's fixture entry (Fixtures.h); null restores the file's. A script
//                              (/script/rpc) still comes first
//   POST /fixture/http         {"path":"api/...","entry":{..}|null} -> the same for a back-office reply
//   POST /fixture/push         {"method":M[,"connection":id]} -> {"delivered":n}: the call's fixture reply
//                              as an EventResponse push ("n_logout", "banner_list", ...), to one connection
//                              or to every connected one
//   POST /backoffice/authorize {MaintenanceUpdateModel members} -> {"Data":{..}}: merged into the Data of the
//                              /api/authorize reply (a member set to null is removed), e.g.
//                              {"MaintenanceModel":{"IsForefull":true,"Msg":".."}} or
//                              {"ActiveAppVersion":{"UpdatedAndroidAppVersion":"2.0.0"}}
//   POST /backoffice/fault     {"endpoint":"api/authorize"[,"status":n][,"silentMs":n][,"drop":b]
//                              [,"count":n]} -> {"faults":{..}}: the next `count` requests (all when
//                              absent) wait silentMs, then answer status n with a plain body or break off
//                              (drop); the endpoint alone clears its fault
//   POST /outbound/fault       the same for "upload" (the file upload) and "sendMessage" (the bot API,
//                              for the right token; a wrong one always gets its 401) (Outbound.h), and
//                              "files" (the GETs at "/files/NAME")
//   GET  /rooms                {"rooms":[{"LobbyId","RoomId","roomName","Plugin","IsPublicRoom","MaxPlayers",
//                              "members":[ids]}]}
//   POST /match/script         {"name":N,"steps":[steps]} -> the match state below: adds or replaces a match
//                              script (MatchScript.h); a bad one is refused with why
//   POST /match/default        {"name":N} -> the match state: the script new rooms run ("" none)
//   POST /match/start          {"LobbyId","RoomId","name"} -> the match state: runs the script in that room
//                              from its first step, in place of the one running there
//   POST /joins/fail           {"count":n} -> the match state: the next n random joins fail
//   POST /rejoins/fail         {"count":n} -> the match state: the next n ReJoinRoom calls get
//                              OnRoomJoinFailed "Rejoin refused", seated or not
//   POST /rooms/open           {"LobbyId","RoomId","name"} -> the match state: opens an empty room with
//                              those ids running that script, for clients that join by the ids
//   POST /accounts/fail        {"registration":b} and/or {"userConnects":n} -> {"ok":true}: every
//                              "registeruser" fails while registration is true; the next n ConnectUser
//                              calls fail (Accounts.h)
//   POST /kyc                  {"UserId":id,"state":"none"|"pending"|"approved"|"rejected"|"nostatus"
//                              [,"remark":text]} -> {"UserId","state"}: the account's PAN review
//                              (KycReviews.h), which "api/getkycdata" answers by
//   GET  /match                {"scripts":[names],"default":N,"failRandomJoins":n,"failRejoins":n,
//                              "matches":[{"LobbyId","RoomId","script","step"}]}
#pragma once

#include <string>

#include "tools/standin-server/ApiGate.h"
#include "tools/standin-server/BackOffice.h"
#include "tools/standin-server/Connections.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/Hub.h"
#include "tools/standin-server/Listener.h"
#include "tools/standin-server/Loop.h"
#include "tools/standin-server/Outbound.h"
#include "tools/standin-server/Outbox.h"
#include "tools/standin-server/Recorder.h"
#include "tools/standin-server/Scripts.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

struct ControlParts {
  Loop& loop;
  Connections& connections;
  Outbox& outbox;
  Hub& hub;
  Scripts& scripts;
  Recorder& recorder;
  Fixtures& fixtures;
  BackOffice& backOffice;
  Outbound& outbound;
  Listener& publicPort;
  std::string gameServerKey;
  ApiGate& apiGate;
};

class Control {
 public:
  explicit Control(ControlParts parts) : parts_(std::move(parts)) {}

  void Handle(const httplib::Request& request, httplib::Response& response);

 private:
  engine::json::Json Push(const engine::json::Json& body, int& status);
  engine::json::Json Burst(const std::string& method, const engine::json::Json& arguments,
                           const engine::json::Json& body, int& status);
  engine::json::Json ScriptApi(const engine::json::Json& body, int& status);
  engine::json::Json ReleaseApi(const engine::json::Json& body, int& status);
  engine::json::Json SetFixture(const std::string& section, const engine::json::Json& body, int& status);
  engine::json::Json PushFixture(const engine::json::Json& body, int& status);
  // The back office's faults, or with `outbound` the upload's and the bot API's.
  engine::json::Json SetFault(const engine::json::Json& body, int& status, bool outbound);
  // Every endpoint's fault, the back office's and the outbound ones.
  engine::json::Json Faults();
  engine::json::Json MatchControl(const std::string& path, const engine::json::Json& body, int& status);
  engine::json::Json MatchState();
  engine::json::Json FailAccounts(const engine::json::Json& body, int& status);
  engine::json::Json SetKyc(const engine::json::Json& body, int& status);

  ControlParts parts_;
};

}  // namespace standin
