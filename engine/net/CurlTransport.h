// SPDX-License-Identifier: MIT
// The HTTP transport of the desktop host, on libcurl's multi interface. Send starts the transfer at once, so
// that a request made in a frame goes out in that frame (a POST's body with it: no waiting for a 100
// Continue); the HttpPump frame system moves every transfer on at the start of each frame without blocking,
// so each completion lands on the main thread, in a later frame than the request was sent in. https always
// checks the certificate and the host name; redirects are followed to http and https only.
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

  // Hands the transfer to libcurl; it stays queued, for the next pump, when libcurl refuses it.
  void Start(Transfer& transfer);
  void Finish(Transfer& transfer, CURLcode result);
  // Hands a stream's waiting bytes to its onData.
  static void Deliver(Transfer& transfer);
  void Remove(Transfer& transfer);

  CURLM* multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine::net
