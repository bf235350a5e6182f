// SPDX-License-Identifier: MIT
#include "tools/standin-server/Outbound.h"

#include <httplib.h>

#include <atomic>
#include <utility>

#include "engine/crypto/Crypto.h"
#include "engine/json/Codec.h"

namespace standin {
namespace {

using engine::json::Json;

void JsonReply(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(engine::json::Dump(body), "application/json; charset=utf-8");
}

}  // namespace

// The three names are the points where a test can ask for a failure. Upload and Bot take theirs
// here; "files" is taken by the "/files" route in StandIn.cpp, through Faults().
Outbound::Outbound(Recorder& recorder, std::string botToken)
    : recorder_(recorder), botToken_(std::move(botToken)), faults_({"upload", "sendMessage", "files"}) {}

// A well-formed upload is recorded before its fault is looked up, so a test that makes it fail
// still sees what the client sent.
void Outbound::Upload(const httplib::Request& request, httplib::Response& response,
                      const std::atomic<bool>& stopped) {
  ReceivedEntry entry{"upload", "", "upload", Json::object(), ""};
  // A malformed request is recorded with an error and returns before faults_.Take, so it does not
  // reach a fault set for "upload".
  if (request.method != "POST" || !request.is_multipart_form_data()) {
    entry.error = "not a multipart POST";
    recorder_.Add(std::move(entry));
    PlainReply(response, 400, "Bad request: the upload takes a multipart form");
    return;
  }
  Json parts = Json::array();
  Json fields = Json::object();
  // httplib keeps the parts in a multimap sorted by name, so they come out by name, not in the
  // order sent. Two file parts of one name give two entries, while a repeated plain field keeps
  // its last value.
  for (const auto& [name, part] : request.files) {
    if (part.filename.empty()) {
      fields[name] = part.content;
      continue;
    }
    parts.push_back({{"name", name},
                     {"fileName", part.filename},
                     {"size", part.content.size()},
                     {"md5", engine::crypto::Md5Hex(engine::crypto::AsBytes(part.content),
                                                    engine::crypto::HexCase::Lower)}});
  }
  entry.json = {{"parts", std::move(parts)}, {"fields", std::move(fields)}};
  recorder_.Add(std::move(entry));
  if (FaultTable::Answer(faults_.Take("upload"), response, stopped)) {
    return;
  }
  JsonReply(response, 200, {{"Status", true}, {"Message", "File received"}});
}

void Outbound::Bot(const httplib::Request& request, httplib::Response& response, std::string_view rest,
                   const std::atomic<bool>& stopped) {
  constexpr std::string_view kHead = "/bot";
  constexpr std::string_view kMethod = "/sendMessage";
  // The size test keeps the subtraction that cuts out the token from going below zero. These
  // comparisons heed letter case, although the router matched the prefix without it.
  const bool sendMessage =
      rest.size() >= kHead.size() + kMethod.size() && rest.starts_with(kHead) && rest.ends_with(kMethod);
  // A path or method that does not fit gets a 404 and leaves no trace in the recorder.
  if (!sendMessage || request.method != "POST") {
    JsonReply(response, 404, {{"ok", false}, {"error_code", 404}, {"description", "Not Found"}});
    return;
  }
  // "/botabc/sendMessage" has 19 characters; less 4 for the head and 12 for the method, the 3 of
  // "abc" remain.
  const std::string_view token = rest.substr(kHead.size(), rest.size() - kHead.size() - kMethod.size());
  ReceivedEntry entry{"bot", "", "sendMessage", FormFields(request), ""};
  // With no token configured each call is refused; without the second test "/bot/sendMessage"
  // would pass, its empty token being equal to the empty setting.
  if (token != botToken_ || botToken_.empty()) {
    entry.error = "Unauthorized";
    recorder_.Add(std::move(entry));
    JsonReply(response, 401, {{"ok", false}, {"error_code", 401}, {"description", "Unauthorized"}});
    return;
  }
  // Both values are copied out before the entry is moved into the recorder, since the answer
  // echoes them. A missing field is echoed as an empty string.
  const Json chat = entry.json.value("chat_id", "");
  const Json text = entry.json.value("text", "");
  recorder_.Add(std::move(entry));
  if (FaultTable::Answer(faults_.Take("sendMessage"), response, stopped)) {
    return;
  }
  JsonReply(response, 200,
            {{"ok", true}, {"result", {{"message_id", 1}, {"chat", {{"id", chat}}}, {"text", text}}}});
}

void Outbound::HomeConfig(const httplib::Request& request, httplib::Response& response) {
  if (request.method != "POST") {
    PlainReply(response, 405, "Method not allowed: the home configuration takes a POST");
    return;
  }
  // substr(1) drops the leading slash, so the method is recorded as "config/v1/getHome".
  recorder_.Add(ReceivedEntry{"home", "", std::string(kHomeConfigPath.substr(1)), FormFields(request), ""});
  const Json picture = {{"id", 1}, {"name", "Classic"}, {"image", ""}, {"cover_image", ""}};
  // The three items differ in shape: "data" is a list in the first, absent in the second and a
  // single object in the third.
  JsonReply(response, 200,
            {{"results",
              {{"item1", {{"listName", "Games"}, {"data", Json::array({picture})}}},
               {"item2", {{"listName", "Offers"}}},
               {"item3", {{"listName", "News"}, {"data", {{"image", ""}, {"title", "Welcome"}}}}}}}});
}

// Being static, this has no recorder or fault table to use: page visits are neither recorded nor
// made to fail.
void Outbound::Page(const httplib::Request& request, httplib::Response& response, std::string_view title) {
  if (request.method != "GET") {
    PlainReply(response, 405, "Method not allowed: pages take a GET");
    return;
  }
  std::string page = std::string(title) + "\n\nA page of the stand-in server: " + request.path + "\n";
  for (const auto& [name, value] : request.params) {
    page += name + ": " + value + "\n";
  }
  PlainReply(response, 200, page);
}

}  // namespace standin
