// SPDX-License-Identifier: MIT
#include "tools/standin-server/Scripts.h"

#include "engine/json/Codec.h"
#include "net/HubModels.h"

namespace standin {

using engine::json::Json;

// A reply replaces an earlier one for the method as a whole; removing a method that has no script
// does nothing.
void Scripts::SetRpc(const std::string& method, std::optional<Json> reply) {
  std::lock_guard lock(mutex_);
  if (reply) {
    rpc_[method] = std::move(*reply);
  } else {
    rpc_.erase(method);
  }
}

// The copy is made while the lock is held, so the caller can use it while another thread replaces
// or removes the script.
std::optional<Json> Scripts::Rpc(const std::string& method) const {
  std::lock_guard lock(mutex_);
  const auto found = rpc_.find(method);
  return found == rpc_.end() ? std::nullopt : std::optional<Json>(found->second);
}

void Scripts::SetApi(const std::string& method, std::optional<ApiScript> script) {
  std::lock_guard lock(mutex_);
  if (script) {
    api_[method] = std::move(*script);
  } else {
    api_.erase(method);
  }
}

// As with Rpc, the caller gets its own copy, and nothing means that no script is set.
std::optional<ApiScript> Scripts::Api(const std::string& method) const {
  std::lock_guard lock(mutex_);
  const auto found = api_.find(method);
  return found == api_.end() ? std::nullopt : std::optional<ApiScript>(found->second);
}

Json Scripts::ToJson() const {
  std::lock_guard lock(mutex_);
  Json result = {{"rpc", Json::array()}, {"api", Json::array()}};
  for (const auto& [method, reply] : rpc_) {
    result["rpc"].push_back(method);
  }
  for (const auto& [method, script] : api_) {
    result["api"].push_back(method);
  }
  return result;
}

// Both texts are read as envelopes and the gaps in the script's are filled. For a request with
// ActionCode 7, a script without one is answered with 7.
Json ScriptedEnvelope(const Json& script, const Json& request) {
  const auto base = engine::json::FromJson<ludo::BaseDataModel>(request);
  auto reply = engine::json::FromJson<ludo::BaseDataModel>(script);
  // RPC is also the value of a Type left out, so a script that names RPC itself gets the request's
  // Type as well. ActionCode 0 works the same way below.
  if (reply.Type == ludo::RequestType::RPC) {
    reply.Type = base.Type;
  }
  // An empty Method stays: a reply without a name is one a test may want.
  if (!reply.Method) {
    reply.Method = base.Method;
  }
  if (reply.ActionCode == 0) {
    reply.ActionCode = base.ActionCode;
  }
  return engine::json::ToJson(reply);
}

}  // namespace standin
