// SPDX-License-Identifier: MIT
// The control interface for tests, on its own port: HTTP with JSON bodies and JSON replies. Errors are
// 4xx with {"error": text}.
//   GET  /status               {"listening":b,"port":n,"replies":{..},"scripts":{..}}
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
//   POST /script/api           {"method":M[,"reply":{envelope}|null][,"status":n]}; neither reply nor
//                              status removes the script
//   POST /connections/close    {["mode":"reconnect"|"cut"]} -> {"closed":n}: forgets every connection;
//                              held polls end with T:1 and streams end (reconnect, the default), or
//                              both break off (cut); a forgotten connection's /reconnect is taken
//   GET  /connections          {"connections":[{"id","transport","connected","queued","channels"}]}
//   POST /listener/stop        {} -> {"listening":false,"port":n}
//   POST /listener/start       {} -> {"listening":true,"port":n} (the same port)
//   GET  /received             {"received":[{"seq","channel","connection","method","json"[,"error"]}]}
//   POST /received/clear       {} -> {"cleared":n}
//   GET  /rooms                {"rooms":[{"LobbyId","RoomId","roomName","Plugin","IsPublicRoom","MaxPlayers",
//                              "members":[ids]}]}
#pragma once

#include <string>

#include "tools/standin-server/Connections.h"
#include "tools/standin-server/Hub.h"
#include "tools/standin-server/Listener.h"
#include "tools/standin-server/Loop.h"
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
  const Hub& hub;
  Scripts& scripts;
  Recorder& recorder;
  Listener& publicPort;
  std::string gameServerKey;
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

  ControlParts parts_;
};

}  // namespace standin
