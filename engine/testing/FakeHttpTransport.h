// SPDX-License-Identifier: MIT
// An in-process HTTP transport for tests. It records every request and answers it from a script: a reply
// set for the request's URL answers every request to it at once; a request without one is held until the
// test answers it (Respond, in the order they came). Held requests are cancelled when the fake goes.
//
//   auto& http = engine::net::Http::Install(std::make_unique<FakeHttpTransport>());
//   http.ReplyTo("http://x/a.png", FakeHttpTransport::Bytes(png));
//   http.ReplyTo("http://x/b.png", HttpResponse::Failed(HttpFailure::Timeout, "timed out"));
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Http.h"

namespace engine::testing {

class FakeHttpTransport final : public net::HttpTransport {
 public:
  FakeHttpTransport() = default;
  ~FakeHttpTransport() override;
  FakeHttpTransport(const FakeHttpTransport&) = delete;
  FakeHttpTransport& operator=(const FakeHttpTransport&) = delete;

  // A 200 response with these bytes; a status outside 2xx makes it a HttpFailure::Status one.
  static net::HttpResponse Bytes(std::string body, int statusCode = 200);

  // Every later request to `url` gets `response`.
  void ReplyTo(std::string url, net::HttpResponse response);
  // Answers the oldest held request; false when none is held.
  bool Respond(net::HttpResponse response);
  std::size_t HeldCount() const { return held_.size(); }

  // Every request sent so far, in order.
  const std::vector<net::HttpRequest>& Requests() const { return requests_; }

  void Send(net::HttpRequest request, Completion<net::HttpResponse> completion) override;

 private:
  std::map<std::string, net::HttpResponse, std::less<>> replies_;
  std::deque<Completion<net::HttpResponse>> held_;
  std::vector<net::HttpRequest> requests_;
};

}  // namespace engine::testing
