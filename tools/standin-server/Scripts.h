// SPDX-License-Identifier: MIT
// Replies that tests set in place of the defaults, by Method: the hub's answer to an RPC envelope and the
// API channel's answer. A script stays until it is replaced or removed. Any thread may use it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace standin {

struct ApiScript {
  // The envelope to send back; null sends no body (with wrongKey: the usual answer).
  engine::json::Json reply;
  int httpStatus = 200;
  // The answer goes enciphered under a key other than the API key, so the client cannot read it.
  bool wrongKey = false;
};

class Scripts {
 public:
  // Nothing removes the script.
  void SetRpc(const std::string& method, std::optional<engine::json::Json> reply);
  std::optional<engine::json::Json> Rpc(const std::string& method) const;
  void SetApi(const std::string& method, std::optional<ApiScript> script);
  std::optional<ApiScript> Api(const std::string& method) const;
  // {"rpc":[methods],"api":[methods]}
  engine::json::Json ToJson() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, engine::json::Json> rpc_;
  std::map<std::string, ApiScript> api_;
};

// The reply envelope of a script: its members, except that those left at a new record's values (Type RPC,
// Method null, ActionCode 0) take `request`'s, so a script need not repeat them.
engine::json::Json ScriptedEnvelope(const engine::json::Json& script, const engine::json::Json& request);

}  // namespace standin
