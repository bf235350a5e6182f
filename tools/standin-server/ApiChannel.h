// SPDX-License-Identifier: MIT
// The HTTP API channel: a POST of a URL-encoded form whose one field "Data" is the Base64 cipher of a
// BaseDataModel under the API key. The reply body is {"Data": the cipher of the answering envelope}: the
// script for the envelope's Method if one is set, else the fixtures' "api" entry of that Method (Fixtures.h),
// else the envelope itself with Status true; a script's wrong key enciphers it under another key. Anything
// else gets a 4xx with a plain-text reason. A readable envelope is recorded, then passes the gate (ApiGate.h)
// before it is answered.
#pragma once

#include <atomic>
#include <string>

#include "tools/standin-server/ApiGate.h"
#include "tools/standin-server/Fixtures.h"
#include "tools/standin-server/Recorder.h"
#include "tools/standin-server/Scripts.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class ApiChannel {
 public:
  ApiChannel(Recorder& recorder, const Scripts& scripts, const Fixtures& fixtures, ApiGate& gate,
             std::string apiKey)
      : recorder_(recorder), scripts_(scripts), fixtures_(fixtures), gate_(gate), key_(std::move(apiKey)) {}

  void Handle(const httplib::Request& request, httplib::Response& response, const std::atomic<bool>& stopped);

 private:
  Recorder& recorder_;
  const Scripts& scripts_;
  const Fixtures& fixtures_;
  ApiGate& gate_;
  const std::string key_;
};

}  // namespace standin
