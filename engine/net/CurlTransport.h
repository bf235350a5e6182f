// SPDX-License-Identifier: MIT
// The HTTP transport of the desktop host, on libcurl's multi interface. Send only prepares the transfer
// (queued); the HttpPump frame system starts it and moves every transfer on once a frame without blocking,
// so each completion lands on the main thread. https always checks the certificate and the host name;
// redirects are followed to http and https only.
//
// A stream's bytes (HttpRequest::onData) are kept as libcurl writes them and handed on in the pump, before
// its completion when the transfer ends there.
//
// A transfer whose routine stopped (no one awaits its response any more) is cancelled at the next pump and
// its handle freed, without a completion. The transport's end completes every unfinished request with
// HttpFailure::Cancelled. The host calls curl_global_init before making one.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/net/Http.h"

namespace engine::net {

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Send(HttpRequest request, Completion<HttpResponse> completion) override;
  void Pump() override;

  // Requests queued or running.
  std::size_t ActiveCount() const { return transfers_.size(); }
  // Waits up to `seconds` of real time for network activity on the running transfers (tests, which have
  // no frame pacing of their own).
  void WaitForActivity(double seconds);

 private:
  struct Transfer;

  void Finish(Transfer& transfer, CURLcode result);
  // Hands a stream's waiting bytes to its onData.
  static void Deliver(Transfer& transfer);
  void Remove(Transfer& transfer);

  CURLM* multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::net
