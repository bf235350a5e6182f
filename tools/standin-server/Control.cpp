// SPDX-License-Identifier: MIT
#include "tools/standin-server/Control.h"

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/json/Codec.h"
#include "tools/standin-server/Cipher.h"
#include "tools/standin-server/Wire.h"

namespace standin {
namespace {

using engine::json::Json;

// Sets the caller's status through the reference and returns the error body, so a handler can
// refuse a request in a single return statement. A status nobody sets this way stays at the 200
// that Handle starts with.
Json Error(int& status, int code, std::string_view text) {
  status = code;
  return {{"error", std::string(text)}};
}

// An absent member and one of another type both give nothing, so a caller that must tell them
// apart also asks body.contains.
std::optional<std::string> TextMember(const Json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

// Takes whole numbers from 0 up; absent, negative, fractional and non-number values all give
// nothing. Where a member may be left out, callers check contains as well, or a bad value would
// pass for a missing one.
std::optional<int> IntMember(const Json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_number_integer() || *found < 0) {
    return std::nullopt;
  }
  return found->get<int>();
}

}  // namespace

// Picks the first branch whose method and path match. Each branch fills `reply`, and helpers that
// can fail get `status` by reference, so the response is written in one place at the end. The
// outbox and the hub are reached through loop.Call, which hands the result back to this thread;
// the other parts are called directly. A new branch that touches the outbox or the hub should go
// through the loop too.
void Control::Handle(const httplib::Request& request, httplib::Response& response) {
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";
  // A POST without a body counts as {}, so endpoints without parameters can be called bare. A
  // GET's body is never parsed.
  std::optional<Json> body = Json::object();
  if (post && !request.body.empty()) {
    body = engine::json::Parse(request.body);
  }
  int status = 200;
  Json reply;
  const std::string& path = request.path;
  // This test comes before all the routes, so every branch below may dereference `body` and treat
  // it as an object. Text that does not parse and valid JSON such as [1] both end here, whatever
  // the path.
  if (!body || !body->is_object()) {
    reply = Error(status, 400, "the body is not a JSON object");
  } else if (get && path == "/status") {
    reply = {{"listening", parts_.publicPort.Listening()},
             {"port", parts_.publicPort.Port()},
             {"replies", parts_.loop.Call([this] { return parts_.outbox.ToJson(); })},
             {"scripts", parts_.scripts.ToJson()},
             {"faults", Faults()},
             {"api", parts_.apiGate.ToJson()}};
  } else if (post && path == "/push") {
    reply = Push(*body, status);
  } else if (post && path == "/replies/hold") {
    reply = parts_.loop.Call([this] {
      parts_.outbox.Hold();
      return parts_.outbox.ToJson();
    });
  } else if (post && path == "/replies/release") {
    reply = {{"released", parts_.loop.Call([this] { return parts_.outbox.Release(); })}};
  } else if (post && (path == "/replies/delay" || path == "/replies/drop")) {
    const bool delay = path == "/replies/delay";
    const std::optional<int> value = IntMember(*body, delay ? "ms" : "count");
    if (!value) {
      reply = Error(status, 400,
                    delay ? "\"ms\" must be a whole number >= 0" : "\"count\" must be a whole number >= 0");
    } else {
      // The change and the reading of the state share one call to the loop, so the reply shows the
      // gate as this change left it.
      reply = parts_.loop.Call([this, delay, value] {
        delay ? parts_.outbox.SetDelay(*value) : parts_.outbox.DropNext(*value);
        return parts_.outbox.ToJson();
      });
    }
  } else if (post && path == "/script/rpc") {
    const std::optional<std::string> method = TextMember(*body, "method");
    // An absent "reply" reads as null, so leaving it out and sending null both hand SetRpc an
    // empty optional.
    const Json replyScript = body->value("reply", Json());
    if (!method || !(replyScript.is_null() || replyScript.is_object())) {
      reply = Error(status, 400, "wants {\"method\": text, \"reply\": an envelope or null}");
    } else {
      parts_.scripts.SetRpc(*method, replyScript.is_null() ? std::nullopt : std::optional<Json>(replyScript));
      reply = parts_.scripts.ToJson();
    }
  } else if (post && path == "/script/api") {
    reply = ScriptApi(*body, status);
  } else if (post && path == "/api/hold") {
    parts_.apiGate.Hold();
    reply = parts_.apiGate.ToJson();
  } else if (post && path == "/api/release") {
    reply = ReleaseApi(*body, status);
  } else if (post && path == "/connections/close") {
    // Only a missing mode means "reconnect". A mode that is not a text, such as 5, becomes "" and
    // is refused below instead of quietly taking the default.
    const std::string mode = body->contains("mode") ? TextMember(*body, "mode").value_or("") : "reconnect";
    if (mode != "reconnect" && mode != "cut") {
      reply = Error(status, 400, "\"mode\" is \"reconnect\" or \"cut\"");
    } else {
      reply = {
          {"closed", parts_.connections.CloseAll(mode == "cut" ? CloseMode::Cut : CloseMode::Reconnect)}};
    }
  } else if (get && path == "/connections") {
    // Starts as an array so that with no connections the reply holds [] and not null.
    Json list = Json::array();
    for (const ConnectionSummary& summary : parts_.connections.Summaries()) {
      list.push_back({{"id", summary.id},
                      {"transport", summary.transport},
                      {"connected", summary.connected},
                      {"queued", summary.queued},
                      {"channels", summary.channels}});
    }
    reply = {{"connections", std::move(list)}};
  } else if (post && path == "/listener/stop") {
    // Tells "no forMs", which stops the port until it is started again, from a bad forMs, which is
    // refused before the port is touched.
    const bool hasFor = body->contains("forMs");
    const std::optional<int> forMs = IntMember(*body, "forMs");
    if (hasFor && !forMs) {
      reply = Error(status, 400, "\"forMs\" must be a whole number >= 0");
    } else {
      parts_.publicPort.Stop();
      // Tests that a value is present, not that it is above zero: forMs 0 still schedules a
      // restart. The task runs after this method has returned, so it holds a reference to the
      // listener and none to locals.
      if (forMs) {
        parts_.loop.PostAt(Loop::Clock::now() + std::chrono::milliseconds(*forMs),
                           [&port = parts_.publicPort] { port.Start(0); });
      }
      reply = {{"listening", false}, {"port", parts_.publicPort.Port()}};
    }
  } else if (post && path == "/listener/start") {
    // A port that is already listening is left alone and reported as a success; only a failed
    // Start gives the 409.
    if (!parts_.publicPort.Listening() && !parts_.publicPort.Start(0)) {
      reply = Error(status, 409, "the port could not be bound again");
    } else {
      reply = {{"listening", true}, {"port", parts_.publicPort.Port()}};
    }
  } else if (get && path == "/received") {
    reply = parts_.recorder.ToJson();
  } else if (post && path == "/received/clear") {
    reply = {{"cleared", parts_.recorder.Clear()}};
  } else if (post && (path == "/fixture/rpc" || path == "/fixture/http")) {
    reply = SetFixture(path == "/fixture/rpc" ? "rpc" : "http", *body, status);
  } else if (post && path == "/fixture/push") {
    reply = PushFixture(*body, status);
  } else if (post && path == "/backoffice/authorize") {
    reply = {{"Data", parts_.fixtures.PatchAuthorize(*body)}};
  } else if (post && (path == "/backoffice/fault" || path == "/outbound/fault")) {
    reply = SetFault(*body, status, path == "/outbound/fault");
  } else if (get && path == "/match") {
    // Must be compared as the exact path "/match"; the prefix test below needs the trailing slash
    // and takes only POST.
    reply = MatchState();
  } else if (post && (path.starts_with("/match/") || path == "/joins/fail" || path == "/rejoins/fail" ||
                      path == "/rooms/open")) {
    reply = MatchControl(path, *body, status);
  } else if (post && path == "/accounts/fail") {
    reply = FailAccounts(*body, status);
  } else if (post && path == "/kyc") {
    reply = SetKyc(*body, status);
  } else if (get && path == "/rooms") {
    reply = parts_.loop.Call([this] { return parts_.hub.RoomTable().ToJson(); });
  } else {
    // A known path with the wrong method ends here as well: GET /push is a 404, not a 405.
    reply = Error(status, 404, "no such control endpoint: " + request.method + " " + path);
  }
  response.status = status;
  response.set_content(engine::json::Dump(reply), "application/json; charset=UTF-8");
}

// Turns the request into one invocation text and queues it for one connection or for all connected
// ones. The figure in "delivered" counts queues the message was put in, not clients that have read
// it.
Json Control::Push(const Json& body, int& status) {
  const std::optional<std::string> method = TextMember(body, "method");
  const bool hasArgs = body.contains("args");
  const bool hasRecord = body.contains("record");
  // `hasArgs == hasRecord` is true when both are given and when neither is, so exactly one gets
  // through.
  if (!method || hasArgs == hasRecord || (hasArgs && !body["args"].is_array())) {
    return Error(status, 400, "wants {\"method\": text, and \"record\": JSON or \"args\": [..]}");
  }
  // Args become the argument list as they are; a record becomes a list of one, its sealed text.
  Json arguments = hasArgs ? body["args"] : Json::array();
  if (hasRecord) {
    const std::optional<std::string> sealed = Seal(body["record"], parts_.gameServerKey);
    if (!sealed) {
      return Error(status, 500, "the record could not be encrypted");
    }
    arguments.push_back(*sealed);
  }
  // Branches off before "connection" is looked at, so a burst goes to every connected client even
  // when the body names one.
  if (body.contains("count")) {
    return Burst(*method, arguments, body, status);
  }
  const std::string message = wire::Invocation(*method, arguments);
  if (body.contains("connection")) {
    const std::optional<std::string> id = TextMember(body, "connection");
    // An id that is not a text gets the same 404 as an unknown one. The connection has to be
    // known, not connected: a message for a client between two channels waits in its queue.
    if (!id || !parts_.connections.Enqueue(*id, message)) {
      return Error(status, 404, "no such connection");
    }
    return {{"delivered", 1}};
  }
  // With nobody connected this is 0 and still a 200.
  return {{"delivered", parts_.connections.EnqueueAll(message)}};
}

// Schedules all the calls at once and returns without waiting for them. The arguments come ready
// from Push, so a record is sealed once and its calls differ only in the index at the end.
Json Control::Burst(const std::string& method, const Json& arguments, const Json& body, int& status) {
  const std::optional<int> count = IntMember(body, "count");
  const std::optional<int> perSecond = IntMember(body, "perSecond");
  if (!count || *count < 1 || *count > 1000000 || !perSecond || *perSecond < 1) {
    return Error(status, 400, "wants {\"count\": 1..1000000, \"perSecond\": 1 or more}");
  }
  const Loop::Clock::time_point start = Loop::Clock::now();
  for (int i = 0; i < *count; ++i) {
    // A fresh copy each time; appending to a shared list would pile up the indexes of earlier
    // calls.
    Json numbered = arguments;
    numbered.push_back(i);
    // Each due time is counted from the common start, so rounding does not add up: at 3 a second,
    // calls 1, 2 and 3 fall due after 333333, 666666 and 1000000 microseconds. The product needs
    // 64 bits, as index 999999 gives nearly 10^12.
    const auto due = start + std::chrono::microseconds(static_cast<std::int64_t>(i) * 1000000 / *perSecond);
    parts_.loop.PostAt(due,
                       [&connections = parts_.connections, message = wire::Invocation(method, numbered)] {
                         connections.EnqueueAll(message);
                       });
  }
  return {{"scheduled", *count}};
}

Json Control::ScriptApi(const Json& body, int& status) {
  const std::optional<std::string> method = TextMember(body, "method");
  const Json replyScript = body.value("reply", Json());
  const bool hasStatus = body.contains("status");
  const std::optional<int> httpStatus = IntMember(body, "status");
  const Json wrongKey = body.value("wrongKey", Json(false));
  // `hasStatus` is checked beside the value because a bad status, such as "500" as a text, reads
  // as nothing and would otherwise pass for an absent one.
  if (!method || !(replyScript.is_null() || replyScript.is_object()) ||
      (hasStatus && (!httpStatus || *httpStatus < 100 || *httpStatus > 599)) || !wrongKey.is_boolean()) {
    return Error(status, 400,
                 "wants {\"method\": text, \"reply\": an envelope or null, \"status\": 100..599, "
                 "\"wrongKey\": true or false}");
  }
  // Removal needs all three to be without effect. An explicit "status":200 with no reply therefore
  // still stores a script.
  if (replyScript.is_null() && !hasStatus && !wrongKey.get<bool>()) {
    parts_.scripts.SetApi(*method, std::nullopt);
  } else {
    // A null reply is stored as it is, next to the status or the wrong key that made this a
    // script.
    parts_.scripts.SetApi(*method, ApiScript{replyScript, httpStatus.value_or(200), wrongKey.get<bool>()});
  }
  return parts_.scripts.ToJson();
}

Json Control::ReleaseApi(const Json& body, int& status) {
  // Decided by presence, not value: index 0 is a real request, and a malformed index must not fall
  // through to releasing everything.
  if (!body.contains("index")) {
    return {{"released", parts_.apiGate.ReleaseAll()}};
  }
  const std::optional<int> index = IntMember(body, "index");
  if (!index) {
    return Error(status, 400, "\"index\" must be a whole number >= 0");
  }
  if (!parts_.apiGate.Release(static_cast<std::uint64_t>(*index))) {
    return Error(status, 404, "no held API request has the index " + std::to_string(*index));
  }
  return parts_.apiGate.ToJson();
}

// The section decides which member names the entry, "method" for rpc and "path" otherwise; the
// same name is used in the error text and in the reply.
Json Control::SetFixture(const std::string& section, const Json& body, int& status) {
  const char* keyName = section == "rpc" ? "method" : "path";
  const std::optional<std::string> key = TextMember(body, keyName);
  const Json entry = body.value("entry", Json());
  const std::optional<Json> replacement = entry.is_null() ? std::nullopt : std::optional<Json>(entry);
  // A missing key and an entry that SetEntry refuses share this 400. SetEntry is not called
  // without a key.
  if (!key || !parts_.fixtures.SetEntry(section, *key, replacement)) {
    return Error(status, 400,
                 std::string("wants {\"") + keyName + "\": text, \"entry\": a fixture entry or null}");
  }
  return {{keyName, *key}, {"entry", entry}};
}

Json Control::PushFixture(const Json& body, int& status) {
  const std::optional<std::string> method = TextMember(body, "method");
  // No method and a method for which there is no envelope both leave this empty and give the 404.
  const std::optional<Json> envelope = method ? parts_.fixtures.RpcPush(*method) : std::nullopt;
  if (!envelope) {
    return Error(status, 404, "wants {\"method\": a call with a fixture entry}");
  }
  const std::optional<std::string> sealed = Seal(*envelope, parts_.gameServerKey);
  if (!sealed) {
    return Error(status, 500, "the envelope could not be encrypted");
  }
  // The client method called is EventResponse; the requested method only selects the envelope,
  // which travels sealed as the sole argument.
  const std::string message = wire::Invocation("EventResponse", Json::array({*sealed}));
  if (body.contains("connection")) {
    const std::optional<std::string> id = TextMember(body, "connection");
    if (!id || !parts_.connections.Enqueue(*id, message)) {
      return Error(status, 404, "no such connection");
    }
    return {{"delivered", 1}};
  }
  return {{"delivered", parts_.connections.EnqueueAll(message)}};
}

Json Control::Faults() {
  Json faults = parts_.backOffice.FaultsJson();
  faults.update(parts_.outbound.Faults().ToJson());
  return faults;
}

Json Control::SetFault(const Json& body, int& status, bool outbound) {
  const std::optional<std::string> endpoint = TextMember(body, "endpoint");
  // Absent gives the fallback, present but malformed gives nothing, so a typo is refused rather
  // than ignored.
  const auto number = [&body](const char* name, int fallback) -> std::optional<int> {
    return body.contains(name) ? IntMember(body, name) : std::optional<int>(fallback);
  };
  const std::optional<int> httpStatus = number("status", 0);
  const std::optional<int> silentMs = number("silentMs", 0);
  // The -1 marks an absent count and cannot come from a request, as IntMember refuses negative
  // numbers.
  const std::optional<int> count = number("count", -1);
  const bool hasDrop = body.contains("drop");
  // "count" is left out on purpose of this test: an endpoint with only a count describes no fault,
  // so `fault` stays empty and the endpoint's fault is cleared.
  const bool any = body.contains("status") || body.contains("silentMs") || hasDrop;
  if (!endpoint || !httpStatus || (*httpStatus != 0 && (*httpStatus < 100 || *httpStatus > 599)) ||
      !silentMs || !count || (hasDrop && !body["drop"].is_boolean())) {
    return Error(status, 400,
                 "wants {\"endpoint\": \"api/...\", \"status\": 100..599, \"silentMs\": n, \"drop\": b, "
                 "\"count\": n}");
  }
  std::optional<BackOfficeFault> fault;
  if (any) {
    fault = BackOfficeFault{*httpStatus, *silentMs, hasDrop && body["drop"].get<bool>(), *count};
  }
  const bool known = outbound ? parts_.outbound.Faults().Set(*endpoint, fault)
                              : parts_.backOffice.SetFault(*endpoint, fault);
  if (!known) {
    return Error(
        status, 404,
        std::string(outbound ? "no such outbound endpoint: " : "no such back-office endpoint: ") + *endpoint);
  }
  return {{"faults", Faults()}};
}

// Every branch that succeeds falls through to the match state at the end; every failure returns
// early. The two fail counters come first because they need no name, and all later paths may
// dereference `name`.
Json Control::MatchControl(const std::string& path, const Json& body, int& status) {
  std::string error;
  const std::optional<std::string> name = TextMember(body, "name");
  if (path == "/joins/fail" || path == "/rejoins/fail") {
    const std::optional<int> count = IntMember(body, "count");
    if (!count) {
      return Error(status, 400, "\"count\" must be a whole number >= 0");
    }
    if (path == "/joins/fail") {
      parts_.fixtures.FailRandomJoins(*count);
    } else {
      parts_.fixtures.FailRejoins(*count);
    }
  } else if (!name) {
    return Error(status, 400, "wants \"name\" as a text");
  } else if (path == "/match/script") {
    // Absent steps are passed on as null, and SetMatchScript decides and explains the refusal
    // through `error`.
    if (!parts_.fixtures.SetMatchScript(*name, body.value("steps", Json()), error)) {
      return Error(status, 400, "the match script " + *name + " is refused: " + error);
    }
  } else if (path == "/match/default") {
    if (!parts_.fixtures.SetDefaultMatchScript(*name, error)) {
      return Error(status, 404, error);
    }
  } else if (path == "/match/start" || path == "/rooms/open") {
    const std::optional<std::string> lobbyId = TextMember(body, "LobbyId");
    const std::optional<std::string> roomId = TextMember(body, "RoomId");
    if (!lobbyId || !roomId) {
      return Error(status, 400, "wants \"LobbyId\" and \"RoomId\" as texts");
    }
    const bool open = path == "/rooms/open";
    // Capturing locals by reference works only because Call returns the lambda's result before
    // they go out of scope; a posted task would have to copy them. An empty result means success,
    // a text says why it was refused.
    const std::optional<std::string> refused = parts_.loop.Call([this, open, &lobbyId, &roomId, &name] {
      return open ? parts_.hub.OpenRoom(*lobbyId, *roomId, *name)
                  : parts_.hub.StartMatch(*lobbyId, *roomId, *name);
    });
    if (refused) {
      return Error(status, 404, *refused);
    }
  } else {
    return Error(status, 404, "no such control endpoint: POST " + path);
  }
  return MatchState();
}

Json Control::FailAccounts(const Json& body, int& status) {
  const auto registration = body.find("registration");
  const bool hasRegistration = registration != body.end();
  const std::optional<int> userConnects = IntMember(body, "userConnects");
  // Everything is checked before anything is applied, so {"registration":true,"userConnects":-1}
  // changes nothing. At least one of the two has to be there.
  if ((hasRegistration && !registration->is_boolean()) || (!hasRegistration && !userConnects) ||
      (body.contains("userConnects") && !userConnects)) {
    return Error(status, 400, "wants \"registration\": true or false and/or \"userConnects\": n >= 0");
  }
  const bool failRegistration = hasRegistration && registration->get<bool>();
  // Both settings are made in one call to the loop, and a member that was not sent leaves its
  // setting alone. A userConnects of 0 counts as sent and is passed on.
  parts_.loop.Call([this, hasRegistration, failRegistration, userConnects] {
    if (hasRegistration) {
      parts_.hub.SignUps().FailRegistration(failRegistration);
    }
    if (userConnects) {
      parts_.hub.SignUps().FailUserConnects(*userConnects);
    }
    return true;
  });
  return {{"ok", true}};
}

Json Control::SetKyc(const Json& body, int& status) {
  const std::optional<std::string> userId = TextMember(body, "UserId");
  const std::optional<std::string> state = TextMember(body, "state");
  const std::string remark = TextMember(body, "remark").value_or("");
  // The order matters: Set runs only once both texts are there, and its false, for a state it does
  // not take, gives the same 400. A remark that is not a text is read as empty, not refused.
  if (!userId || !state || !parts_.backOffice.Kyc().Set(*userId, *state, remark)) {
    return Error(status, 400,
                 "wants {\"UserId\": text, \"state\": \"none\", \"pending\", \"approved\", \"rejected\" or "
                 "\"nostatus\" [, \"remark\": text]}");
  }
  return {{"UserId", *userId}, {"state", *state}};
}

// Joins two sources: the scripts and fail counters from the fixtures, read on this thread, and the
// running matches from the hub, read on the loop. They are read one after the other, so a match
// may advance in between.
Json Control::MatchState() {
  Json state = parts_.fixtures.MatchJson();
  state["matches"] = parts_.loop.Call([this] { return parts_.hub.MatchesJson()["matches"]; });
  return state;
}

}  // namespace standin
