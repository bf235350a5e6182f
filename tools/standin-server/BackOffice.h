// SPDX-License-Identifier: MIT
// The back-office form endpoints, all under the path of BackOfficeAPIURL (the contact data's BaseUrl of the
// demo fixtures points there too): a POST of a URL-encoded form to "api/authorize",
// "api/update-device-info", "api/last-payment-status", "api/getkycdata", "api/panverification",
// "api/bankverification", "api/upiverification", "api/updateloc", "api/UploadProfilePic" or "api/validapp"
// (letter case and runs of slashes ignored) answers the fixture's RpcResponseModel as JSON. Every request is
// recorded (channel "http", method the path in lower case, json the form's fields as they came: this is a
// test peer, so secrets are kept). Tests can make an endpoint fail (see BackOfficeFault). The two PAN
// endpoints answer by the account's review (KycReviews.h).
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/KycReviews.h"
#include "tools/standin-server/Recorder.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

// A scripted failure of an endpoint (the back office's, the upload's, the bot API's).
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

// Scripted failures of a fixed set of endpoints, taken one request at a time; any thread.
class FaultTable {
 public:
  explicit FaultTable(std::vector<std::string> endpoints) : endpoints_(std::move(endpoints)) {}

  // Nothing clears the endpoint's fault; false, changing nothing, for an endpoint not in the set.
  bool Set(const std::string& endpoint, std::optional<BackOfficeFault> fault);
  // The endpoint's fault for this request, counted; nothing when it has none.
  std::optional<BackOfficeFault> Take(const std::string& endpoint);
  // {"api/authorize": {"httpStatus","silentMs","drop","count"}, ...}
  engine::json::Json ToJson() const;

  // Carries a taken fault out on the response: waits its silentMs (until `stopped`), then breaks off or
  // answers its status with a plain body. False when the request is to get its usual answer.
  static bool Answer(const std::optional<BackOfficeFault>& fault, httplib::Response& response,
                     const std::atomic<bool>& stopped);

 private:
  const std::vector<std::string> endpoints_;
  mutable std::mutex mutex_;
  std::map<std::string, BackOfficeFault> faults_;
};

// Answers `status` with `text` as a plain UTF-8 body.
void PlainReply(httplib::Response& response, int status, const std::string& text);

// The fields of a URL-encoded form in the order they came (the body; a request without one, its query).
engine::json::Json FormFields(const httplib::Request& request);

class BackOffice {
 public:
  BackOffice(Recorder& recorder, const Fixtures& fixtures);

  // `rest` is the path after the back-office prefix.
  void Handle(const httplib::Request& request, httplib::Response& response, std::string_view rest,
              const std::atomic<bool>& stopped);

  // Nothing clears the endpoint's fault; an endpoint it does not know is refused.
  bool SetFault(const std::string& endpoint, std::optional<BackOfficeFault> fault);
  // {"api/authorize": {"httpStatus","silentMs","drop","count"}, ...}
  engine::json::Json FaultsJson() const { return faults_.ToJson(); }
  // The accounts' PAN reviews (KycReviews.h), which the control port sets.
  KycReviews& Kyc() { return kyc_; }

  // The endpoint of `path` ("/api//Authorize" gives "api/authorize"); empty when it is none of ours.
  static std::string EndpointOf(std::string_view path);

 private:
  Recorder& recorder_;
  const Fixtures& fixtures_;
  FaultTable faults_;
  KycReviews kyc_;
};

}  // namespace standin
