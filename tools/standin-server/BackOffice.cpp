// SPDX-License-Identifier: MIT
#include "tools/standin-server/BackOffice.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "engine/json/Ascii.h"
#include "engine/json/Codec.h"
#include "engine/time/MachineClock.h"

namespace standin {
namespace {

using engine::json::Json;

// These lower-case spellings are the canonical names: EndpointOf returns them, the fault table is
// keyed by them and Handle compares against them.
constexpr std::array<std::string_view, 10> kEndpoints{"api/authorize",           "api/update-device-info",
                                                      "api/last-payment-status", "api/getkycdata",
                                                      "api/panverification",     "api/bankverification",
                                                      "api/upiverification",     "api/updateloc",
                                                      "api/uploadprofilepic",    "api/validapp"};

}  // namespace

void PlainReply(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text, "text/plain; charset=UTF-8");
}

// A name that comes twice keeps its last value, since each assignment overwrites the one before.
Json FormFields(const httplib::Request& request) {
  Json form = Json::object();
  if (request.body.empty()) {
    for (const auto& [name, value] : request.params) {
      form[name] = value;
    }
    return form;
  }
  std::string_view rest = request.body;
  while (!rest.empty()) {
    const std::string_view pair = rest.substr(0, rest.find('&'));
    // The extra one is the '&'. The last pair has none, so the minimum keeps the cut inside the
    // text: "a=1&b" loses 4 characters, then 1 and not 2.
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
    const std::size_t equals = pair.find('=');
    // The flag makes '+' decode to a space. Splitting comes before decoding, so an escaped '&' or
    // '=' stays part of its name or value.
    const std::string name = httplib::detail::decode_url(std::string(pair.substr(0, equals)), true);
    form[name] = equals == std::string_view::npos
                     ? std::string()
                     : httplib::detail::decode_url(std::string(pair.substr(equals + 1)), true);
  }
  return form;
}

// A slash is kept only after some other character, which drops leading slashes and shortens runs
// to one; a single trailing slash can remain and is popped. "//api//Authorize/" becomes
// "api/Authorize" and matches "api/authorize".
std::string BackOffice::EndpointOf(std::string_view path) {
  std::string joined;
  for (const char c : path) {
    if (c != '/' || (!joined.empty() && joined.back() != '/')) {
      joined += c;
    }
  }
  if (!joined.empty() && joined.back() == '/') {
    joined.pop_back();
  }
  for (const std::string_view endpoint : kEndpoints) {
    if (engine::json::EqualsIgnoringCase(endpoint, joined)) {
      return std::string(endpoint);
    }
  }
  return {};
}

void BackOffice::Handle(const httplib::Request& request, httplib::Response& response, std::string_view rest,
                        const std::atomic<bool>& stopped) {
  const std::string endpoint = EndpointOf(rest);
  const Json form = FormFields(request);
  // An unknown path is recorded as it came, a known one under its canonical name.
  ReceivedEntry entry{"http", "", endpoint.empty() ? std::string(rest) : endpoint, form, ""};
  if (endpoint.empty() || request.method != "POST") {
    entry.error = endpoint.empty() ? "no such back-office endpoint" : "not a POST";
    recorder_.Add(std::move(entry));
    PlainReply(response, endpoint.empty() ? 404 : 405,
               endpoint.empty() ? "Not found" : "Method not allowed: the back office takes a POST");
    return;
  }
  recorder_.Add(std::move(entry));

  // Take runs only for a POST to a known endpoint, so refused requests don't use up a fault's
  // count. A fault that only delays returns false here, and the usual reply follows.
  if (FaultTable::Answer(faults_.Take(endpoint), response, stopped)) {
    return;
  }
  const bool kyc = endpoint == "api/getkycdata" || endpoint == "api/panverification";
  const std::string userId = form.value("UserId", "");
  // The review state goes into a copy that serves only to select the fixture; the form itself
  // keeps just the client's fields.
  Json selector = form;
  if (kyc) {
    selector["KycState"] = kyc_.StateOf(userId);
  }
  std::optional<Json> reply = fixtures_.HttpReply(endpoint, selector);
  if (!reply) {
    PlainReply(response, 404, "No fixture for " + endpoint);
    return;
  }
  if (kyc) {
    // Only a verification whose fixture reports Status true submits the PAN, and it does so before
    // Fill works on the reply for the same user.
    if (endpoint == "api/panverification" && reply->value("Status", false)) {
      kyc_.Submit(userId, form.value("PanName", ""), form.value("PanNo", ""));
    }
    kyc_.Fill(userId, *reply);
  }
  response.status = 200;
  response.set_content(engine::json::Dump(*reply), "application/json; charset=utf-8");
}

BackOffice::BackOffice(Recorder& recorder, const Fixtures& fixtures)
    : recorder_(recorder), fixtures_(fixtures), faults_({kEndpoints.begin(), kEndpoints.end()}) {}

bool BackOffice::SetFault(const std::string& endpoint, std::optional<BackOfficeFault> fault) {
  // An unknown path becomes an empty name, which is not in the table's set, so Set returns false.
  return faults_.Set(EndpointOf(endpoint), std::move(fault));
}

bool FaultTable::Set(const std::string& endpoint, std::optional<BackOfficeFault> fault) {
  // The set is const after construction, so it is read without the lock.
  if (std::find(endpoints_.begin(), endpoints_.end(), endpoint) == endpoints_.end()) {
    return false;
  }
  std::lock_guard lock(mutex_);
  // A count of 0 clears the fault like no fault at all. Stored, it would never run out, because
  // Take only counts down from above 0.
  if (fault && fault->count != 0) {
    faults_[endpoint] = *fault;
  } else {
    faults_.erase(endpoint);
  }
  return true;
}

Json FaultTable::ToJson() const {
  std::lock_guard lock(mutex_);
  Json result = Json::object();
  for (const auto& [endpoint, fault] : faults_) {
    result[endpoint] = {{"httpStatus", fault.httpStatus},
                        {"silentMs", fault.silentMs},
                        {"drop", fault.drop},
                        {"count", fault.count}};
  }
  return result;
}

std::optional<BackOfficeFault> FaultTable::Take(const std::string& endpoint) {
  std::lock_guard lock(mutex_);
  const auto found = faults_.find(endpoint);
  if (found == faults_.end()) {
    return std::nullopt;
  }
  // Copied before the entry may be erased. With count 2, the first Take leaves 1 and the second
  // reaches 0 and removes the entry, yet both requests get the fault; a negative count is never
  // changed.
  const BackOfficeFault fault = found->second;
  if (found->second.count > 0 && --found->second.count == 0) {
    faults_.erase(found);
  }
  return fault;
}

// Works on the copy that Take returned and holds no lock, so a long silence doesn't block other
// requests or changes to the table.
bool FaultTable::Answer(const std::optional<BackOfficeFault>& fault, httplib::Response& response,
                        const std::atomic<bool>& stopped) {
  if (!fault) {
    return false;
  }
  if (fault->silentMs > 0) {
    const auto until = engine::MachineClock::now() + std::chrono::milliseconds(fault->silentMs);
    // Sleeping in steps of 10 ms lets a stopping port end the wait early instead of sitting out
    // the whole silence.
    while (!stopped && engine::MachineClock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Checked before the status, so a fault with both breaks off and its httpStatus is not used.
  if (fault->drop) {
    // A body promised and never written: the client sees the connection break off.
    response.set_content_provider(1, "application/json",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return true;
  }
  if (fault->httpStatus != 0) {
    PlainReply(response, fault->httpStatus, "Failure (scripted)");
    return true;
  }
  return false;
}

}  // namespace standin
