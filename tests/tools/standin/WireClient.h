// SPDX-License-Identifier: MIT
// A plain HTTP client of the stand-in's hub for the wire tests: one long-polling connection, requests
// written as the official clients write them, frames and invocations read back as JSON.
#pragma once

#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Record.h"
#include "tools/standin-server/testing/StandInProcess.h"

namespace standin::testing {

// Checks `condition` every 5 ms until it holds or `timeout` passes; whether it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Percent-encodes everything outside the unreserved set.
std::string Escape(std::string_view text);

struct HttpReply {
  int status = 0;  // 0: the request failed or broke off
  std::string body;
};

class WireClient {
 public:
  // `base` is the hub path as the client writes it ("//signalr").
  explicit WireClient(StandInProcess& server, std::string base = "//signalr");

  HttpReply Get(const std::string& suffixAndQuery);
  HttpReply Post(const std::string& suffixAndQuery, const std::string& form = {});

  // negotiate, then /connect and /start on longPolling; false when any of them failed.
  bool Open();
  // The query of a transport request on this connection.
  std::string Query(std::string_view transport = "longPolling") const;

  // One /poll with the last cursor; the frame as JSON (nothing when it broke off). Keeps the new cursor.
  std::optional<engine::json::Json> Poll(std::string_view suffix = "/poll");
  // The next server invocation: from the last frame, else from further polls (at most `polls`).
  std::optional<engine::json::Json> NextInvocation(int polls = 3);
  // The next invocation's method and its one sealed argument, opened under the game-server key.
  struct Call {
    std::string method;
    engine::json::Json record;
  };
  std::optional<Call> NextCall(int polls = 3);

  // /send of {"H":"event","M":method,"A":arguments,"I":id}; the reply as JSON.
  std::optional<engine::json::Json> Send(std::string_view method, const engine::json::Json& arguments,
                                         int id = 0);
  // Sends `record` sealed under the game-server key as the one argument.
  std::optional<engine::json::Json> Invoke(std::string_view method, const engine::json::Json& record);

  const std::string& Id() const { return id_; }
  const std::string& Token() const { return token_; }
  const std::string& Cursor() const { return cursor_; }

 private:
  StandInProcess& server_;
  std::string base_;
  httplib::Client http_;
  std::string id_;
  std::string token_;
  std::string cursor_;
  std::deque<engine::json::Json> pending_;
  int nextCallId_ = 0;
};

}  // namespace standin::testing
