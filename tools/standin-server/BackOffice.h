// SPDX-License-Identifier: MIT
// The back-office form endpoints, all under the path of BackOfficeAPIURL (the contact data's BaseUrl of the
// demo fixtures points there too): a POST of a URL-encoded form to "api/authorize",
// "api/update-device-info", "api/last-payment-status", "api/getkycdata", "api/panverification",
// "api/bankverification", "api/upiverification", "api/updateloc", "api/UploadProfilePic" or "api/validapp"
// (letter case and runs of slashes ignored) answers the fixture's RpcResponseModel as JSON. Every request is
// recorded (channel "http", method the path in lower case, json the form's fields as they came: this is a
// test peer, so secrets are kept). Tests can make an endpoint fail (see BackOfficeFault).
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Record.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/Recorder.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

struct BackOfficeFault {
  // Answer with this HTTP status and a plain-text body (0: the fixture's reply).
  int httpStatus = 0;
  // Wait this long before answering.
  int silentMs = 0;
  // Break the connection off without an answer.
  bool drop = false;
  // How many requests it applies to; below 0, all until it is cleared.
  int count = -1;
};

class BackOffice {
 public:
  BackOffice(Recorder& recorder, const Fixtures& fixtures) : recorder_(recorder), fixtures_(fixtures) {}

  // `rest` is the path after the back-office prefix.
  void Handle(const httplib::Request& request, httplib::Response& response, std::string_view rest,
              const std::atomic<bool>& stopped);

  // Nothing clears the endpoint's fault; an endpoint it does not know is refused.
  bool SetFault(const std::string& endpoint, std::optional<BackOfficeFault> fault);
  // {"api/authorize": {"httpStatus","silentMs","drop","count"}, ...}
  engine::json::Json FaultsJson() const;

  // The endpoint of `path` ("/api//Authorize" gives "api/authorize"); empty when it is none of ours.
  static std::string EndpointOf(std::string_view path);

 private:
  std::optional<BackOfficeFault> TakeFault(const std::string& endpoint);

  Recorder& recorder_;
  const Fixtures& fixtures_;
  mutable std::mutex mutex_;
  std::map<std::string, BackOfficeFault> faults_;
};

}  // namespace standin
