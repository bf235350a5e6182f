// SPDX-License-Identifier: MIT
#include "tools/standin-server/ApiChannel.h"

#include <httplib.h>

#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "net/HubModels.h"
#include "net/NetworkConstent.h"
#include "tools/standin-server/Cipher.h"

namespace standin {
namespace {

using engine::json::Json;

void Refuse(httplib::Response& response, int status, const std::string& reason) {
  engine::LogWarning("standin: API request refused: " + reason);
  response.status = status;
  response.set_content(reason, "text/plain; charset=UTF-8");
}

// The API key with the lowest bit of each byte flipped: as long, so the cipher works, and never the same.
std::string WrongKey(std::string key) {
  // The lowest bit flips whatever its value, so 'A' (0x41) becomes '@' (0x40).
  for (char& byte : key) {
    byte = static_cast<char>(byte ^ 1);
  }
  return key;
}

}  // namespace

// The steps run in a fixed order: check the form, unseal, record, wait at the gate, choose a
// reply, seal it.
void ApiChannel::Handle(const httplib::Request& request, httplib::Response& response,
                        const std::atomic<bool>& stopped) {
  if (request.method != "POST") {
    Refuse(response, 405, "Method not allowed: the API takes a POST");
    return;
  }
  const std::string field(ludo::NetworkConstent::Data);
  if (!request.has_param(field.c_str())) {
    Refuse(response, 400, "Bad request: no Data field in the form");
    return;
  }
  const Unsealed envelope = Unseal(request.get_param_value(field.c_str()), key_);
  // The first test guards the second, which reads the value. JSON that parses but is no object,
  // such as an array, is refused too, as "is not an envelope".
  if (!envelope.json || !envelope.json->is_object()) {
    const std::string reason = "Bad request: the Data field " +
                               (envelope.json ? std::string("is not an envelope") : envelope.error) +
                               " under the API key";
    // No method could be read, so the entry carries only the reason, and the request never reaches
    // the gate.
    recorder_.Add({"api", "", "", nullptr, reason});
    Refuse(response, 400, reason);
    return;
  }
  const auto model = engine::json::FromJson<ludo::BaseDataModel>(*envelope.json);
  const std::string method = engine::json::AsString(model.Method);
  // Recorded before the gate, so a request still held there is already on record.
  recorder_.Add({"api", "", method, *envelope.json, ""});
  // The passage must live until Handle returns: its destructor reports the answer as made, and a
  // Release of this request waits for that.
  const ApiGate::Passage passage = gate_.Enter(method, model.Data, stopped);
  if (!passage.Open()) {
    Refuse(response, 503, "Service unavailable: the port stopped while the request was held");
    return;
  }

  Json reply;
  int status = 200;
  // Looked up only after the gate, so the choice is made when the request is let go and not when
  // it arrived.
  const std::optional<ApiScript> script = scripts_.Api(method);
  const bool wrongKey = script && script->wrongKey;
  if (script) {
    status = script->httpStatus;
  }
  // A wrong key without a reply of its own takes the usual one.
  if (script && (!script->reply.is_null() || !wrongKey)) {
    // A null reply gets here only without a wrong key; it stays null, and the client gets the bare
    // status.
    reply = script->reply.is_null() ? Json() : ScriptedEnvelope(script->reply, *envelope.json);
  } else if (std::optional<Json> fixture = fixtures_.ApiReply(*envelope.json)) {
    reply = std::move(*fixture);
  } else {
    ludo::BaseDataModel echo = model;
    echo.Status = true;
    reply = engine::json::ToJson(echo);
  }
  response.status = status;
  // The script's status goes out with an empty body, since there is nothing to seal.
  if (reply.is_null()) {
    return;
  }
  const std::optional<std::string> sealed = Seal(reply, wrongKey ? WrongKey(key_) : key_);
  if (!sealed) {
    // This replaces the status set above.
    Refuse(response, 500, "Internal error: the reply could not be encrypted under the API key");
    return;
  }
  ludo::ApiDataModel body;
  body.Data = *sealed;
  response.set_content(engine::json::Write(body), "application/json; charset=utf-8");
}

}  // namespace standin
