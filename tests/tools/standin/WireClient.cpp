// SPDX-License-Identifier: MIT
#include "tests/tools/standin/WireClient.h"

#include <cctype>
#include <thread>

#include "engine/json/Codec.h"
#include "engine/time/MachineClock.h"
#include "net/Encrypt.h"

namespace standin::testing {

using engine::json::Json;

// Implements the HTTP side of one long-polling hub connection, plus the waiting and escaping
// helpers the tests share. Open must succeed first: it fills the id, the token and the first
// cursor, from which Query and Poll build later requests. Poll moves the cursor on and queues the
// frame's messages, which NextInvocation hands out one by one and NextCall also decrypts. Invoke
// seals a record and passes it to Send.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = engine::MachineClock::now() + timeout;
  while (!condition()) {
    if (engine::MachineClock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps isalnum defined and the table indexes within 0 to 15 for bytes
  // above 127. A '+' is 0x2B, so it becomes kHex[2] and kHex[11], "%2B".
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

WireClient::WireClient(StandInProcess& server, std::string base)
    : server_(server), base_(std::move(base)), http_("127.0.0.1", server.Port()) {
  http_.set_read_timeout(std::chrono::seconds(30));
}

HttpReply WireClient::Get(const std::string& suffixAndQuery) {
  const httplib::Result result = http_.Get((base_ + suffixAndQuery).c_str());
  // A request without a response gives status 0, so callers that compare with 200 need no separate
  // check for it.
  return result ? HttpReply{result->status, result->body} : HttpReply{};
}

HttpReply WireClient::Post(const std::string& suffixAndQuery, const std::string& form) {
  const httplib::Result result =
      http_.Post((base_ + suffixAndQuery).c_str(), form, "application/x-www-form-urlencoded; charset=UTF-8");
  return result ? HttpReply{result->status, result->body} : HttpReply{};
}

bool WireClient::Open() {
  const HttpReply negotiate =
      Get("/negotiate?clientProtocol=2.1&connectionData=" + Escape(R"([{"name":"event"}])"));
  const std::optional<Json> reply = engine::json::Parse(negotiate.body);
  if (negotiate.status != 200 || !reply || !reply->is_object()) {
    return false;
  }
  // Both are stored before /connect, since Query puts the token in every later request.
  id_ = reply->value("ConnectionId", "");
  token_ = reply->value("ConnectionToken", "");
  const HttpReply connect = Post("/connect?" + Query());
  const std::optional<Json> init = engine::json::Parse(connect.body);
  // S equal to 1 marks the init frame; an answer without it does not count as connected.
  if (connect.status != 200 || !init || init->value("S", 0) != 1) {
    return false;
  }
  cursor_ = init->value("C", "");
  return Get("/start?" + Query()).status == 200;
}

std::string WireClient::Query(std::string_view transport) const {
  return "transport=" + std::string(transport) + "&clientProtocol=2.1&connectionToken=" + Escape(token_) +
         "&connectionData=" + Escape(R"([{"name":"event"}])");
}

std::optional<Json> WireClient::Poll(std::string_view suffix) {
  const HttpReply reply = Post(std::string(suffix) + "?" + Query(), "messageId=" + Escape(cursor_));
  std::optional<Json> frame = engine::json::Parse(reply.body);
  if (reply.status != 200 || !frame || !frame->is_object()) {
    return std::nullopt;
  }
  // A frame without "C" leaves the cursor where it was, so the next poll resumes from the same
  // place.
  cursor_ = frame->value("C", cursor_);
  for (const Json& message : frame->value("M", Json::array())) {
    pending_.push_back(message);
  }
  return frame;
}

std::optional<Json> WireClient::NextInvocation(int polls) {
  // Queued messages are used up before any poll is spent. After a frame with two messages, the
  // second call returns at once without a request.
  while (pending_.empty() && polls-- > 0) {
    if (!Poll()) {
      return std::nullopt;
    }
  }
  if (pending_.empty()) {
    return std::nullopt;
  }
  Json message = std::move(pending_.front());
  pending_.pop_front();
  return message;
}

std::optional<WireClient::Call> WireClient::NextCall(int polls) {
  const std::optional<Json> message = NextInvocation(polls);
  if (!message) {
    return std::nullopt;
  }
  Call call{message->value("M", ""), nullptr};
  const Json arguments = message->value("A", Json::array());
  // The record stays null unless there is exactly one text argument, and also when that text does
  // not decrypt or parse; the method name is returned either way.
  if (arguments.size() == 1 && arguments[0].is_string()) {
    const std::optional<std::string> plain =
        ludo::Encrypt::ToDecrypt(arguments[0].get<std::string>(), server_.Settings().GameServerKey);
    call.record = plain ? engine::json::Parse(*plain).value_or(Json()) : Json();
  }
  return call;
}

std::optional<Json> WireClient::Send(std::string_view method, const Json& arguments, int id) {
  const Json invocation = {{"H", "event"}, {"M", std::string(method)}, {"A", arguments}, {"I", id}};
  const HttpReply reply = Post("/send?" + Query(), "data=" + Escape(engine::json::Dump(invocation)));
  if (reply.status != 200) {
    return std::nullopt;
  }
  return engine::json::Parse(reply.body);
}

std::optional<Json> WireClient::Invoke(std::string_view method, const Json& record) {
  const std::optional<std::string> sealed =
      ludo::Encrypt::ToEncrypt(engine::json::Dump(record), server_.Settings().GameServerKey);
  // Ids count up from 0 on each client. If sealing fails, an empty text is still sent.
  return Send(method, Json::array({sealed.value_or("")}), nextCallId_++);
}

}  // namespace standin::testing
