// SPDX-License-Identifier: MIT
// The services outside the game's own servers that the client reaches, played on the public port:
//   upload          a POST of a multipart form at the path of FileUploadURL: each file part (one with a
//                   file name) is recorded by name, file name, size and MD5, each other part as a field;
//                   the answer is {"Status":true,"Message":"File received"}. Channel "upload", method
//                   "upload", json {"parts":[{"name","fileName","size","md5"}],"fields":{name: value}}.
//   the bot API     a POST under the path of BotAPIBaseURL to "/bot" + token + "/sendMessage", a URL-encoded
//                   form: the settings' BotToken answers {"ok":true,"result":{..}}, another token 401
//                   {"ok":false,"error_code":401,"description":"Unauthorized"}. Channel "bot", method
//                   "sendMessage", json the form's fields (chat_id, text; never the token), error
//                   "Unauthorized" for a wrong token.
//   pages           a GET at the rules address (the demo contact data's GameRuleUrl, "{base}rules", and
//                   the pages below it), at the how-to videos' "/videos" (the contact data's video
//                   addresses) or at the path of ClickToChatBaseURL answers a plain-text page.
//   home config     a POST at the path of HomeConfigURL + "/config/v1/getHome" (kHomeConfigPath), a
//                   URL-encoded form, answered by a small configuration (its "results"); channel "home",
//                   method "config/v1/getHome", json the form's fields.
// The control port makes "upload" or "sendMessage" fail (FaultTable, POST /outbound/fault), and "files"
// (the GETs of Files.h) too.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "tools/standin-server/BackOffice.h"
#include "tools/standin-server/Recorder.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class Outbound {
 public:
  static constexpr std::string_view kRulesPath = "/rules";
  static constexpr std::string_view kVideosPath = "/videos";
  static constexpr std::string_view kHomeConfigPath = "/config/v1/getHome";

  Outbound(Recorder& recorder, std::string botToken);

  void Upload(const httplib::Request& request, httplib::Response& response, const std::atomic<bool>& stopped);
  // `rest` is the path after the bot API's prefix.
  void Bot(const httplib::Request& request, httplib::Response& response, std::string_view rest,
           const std::atomic<bool>& stopped);
  void HomeConfig(const httplib::Request& request, httplib::Response& response);
  // A plain page named `title`; a GET only.
  static void Page(const httplib::Request& request, httplib::Response& response, std::string_view title);

  FaultTable& Faults() { return faults_; }

 private:
  Recorder& recorder_;
  const std::string botToken_;
  FaultTable faults_;
};

}  // namespace standin
