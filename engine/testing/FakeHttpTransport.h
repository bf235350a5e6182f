// SPDX-License-Identifier: MIT
// An in-process HTTP transport for tests. It records every request and answers it from a script: a reply
// set for the request's URL answers every request to it at once; a request without one is held until the
// test answers it (Respond, oldest first, or the oldest whose URL starts with a given text). Streams
// (HttpRequest::onData) are always held: the test hands them bytes with Feed and ends them with Respond.
// A request that no one awaits any more is no longer held: the next pump drops it without a completion, as
// the real transport cancels it. Held requests are cancelled when the fake goes.
//
//   auto& http = engine::net::Http::Install(std::make_unique<FakeHttpTransport>());
//   http.ReplyTo("http://x/a.png", FakeHttpTransport::Bytes(png));
//   http.ReplyTo("http://x/b.png", HttpResponse::Failed(HttpFailure::Timeout, "timed out"));
//   http.Feed("http://x/events", "data: 1\n\n");
//   http.Respond("http://x/events", FakeHttpTransport::Bytes(""));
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
  // Answers the oldest held request whose URL starts with `urlStart`; false when none is held. A stream
  // answered with a 2xx response gets its body through onData first and completes with an empty body.
  bool Respond(std::string_view urlStart, net::HttpResponse response);
  // Hands `bytes` at once to the oldest held stream whose URL starts with `urlStart`; false when none.
  bool Feed(std::string_view urlStart, std::string_view bytes);
  // Held requests whose URL starts with `urlStart` (all of them for an empty one).
  std::size_t HeldCount(std::string_view urlStart = {}) const;
  // The oldest held request whose URL starts with `urlStart`, valid until the next request; null when none
  // is held.
  const net::HttpRequest* Held(std::string_view urlStart) const;

  // Every request sent so far, in order.
  const std::vector<net::HttpRequest>& Requests() const { return requests_; }

  void Send(net::HttpRequest request, Completion<net::HttpResponse> completion) override;
  void Pump() override;

 private:
  struct HeldRequest {
    std::size_t request;  // index into requests_
    Completion<net::HttpResponse> completion;
  };

  std::deque<HeldRequest>::iterator Find(std::string_view urlStart, bool streamsOnly);

  std::map<std::string, net::HttpResponse, std::less<>> replies_;
  std::deque<HeldRequest> held_;
  std::vector<net::HttpRequest> requests_;
};

}  // namespace engine::testing
