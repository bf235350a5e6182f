// SPDX-License-Identifier: MIT
// The engine's HTTP interface. A request goes to the process's one transport, which completes it exactly
// once, on the main thread, in a later frame; a routine awaits the response:
//
//   engine::net::HttpRequest request;
//   request.url = address;
//   engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
//   if (!response.Ok()) { ... response.failure, response.error ... }
//
// Build the request in a named variable: GCC 12 destroys a braced temporary inside a co_await twice.
//
// A routine stopped while it waits simply never sees its response. Until a transport is installed (the
// desktop host installs the libcurl one; tests a FakeHttpTransport), every request fails at once with
// HttpFailure::Network. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/App.h"
#include "engine/time/Pending.h"

namespace engine::net {

enum class HttpMethod { Get, Post };

struct HttpHeader {
  std::string name;
  std::string value;
};

// One part of a multipart form; a file part carries a file name (and usually a content type).
struct HttpFormPart {
  std::string name{};
  std::string data{};
  std::string fileName{};
  std::string contentType{};
};

// "application/x-www-form-urlencoded" bytes of these fields, keys and values percent-encoded (UTF-8 as it
// stands, byte by byte).
std::string FormEncode(const std::vector<HttpHeader>& fields);

struct HttpRequest {
  // Members carry initialisers so that designated initialisers may leave any of them out.
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  std::vector<HttpHeader> headers{};
  // The bytes sent with a POST, of `contentType` ("application/x-www-form-urlencoded", ...).
  std::string body{};
  std::string contentType{};
  // When not empty, a POST sends these as a multipart form instead of `body`.
  std::vector<HttpFormPart> parts{};
  // Real seconds from the start of the request to HttpFailure::Timeout, for the whole transfer (0: no
  // limit, for a stream) and for the connection alone.
  double timeoutSeconds = 30;
  double connectTimeoutSeconds = 10;
  // Bytes of the body received so far and the whole length (-1 while unknown), on the main thread, when
  // they change. Reach screen objects from it through Ref or BindWeak only.
  std::function<void(std::int64_t received, std::int64_t total)> progress{};
  // A stream: when set, the bytes of a 2xx body are handed to it as they arrive, on the main thread while
  // the transport is pumped, and the final response's body stays empty (another status keeps its body in
  // the response). The completion still comes once, when the transfer ends. Same rule as `progress`.
  std::function<void(std::string_view bytes)> onData{};
};

// Why a request did not give a usable response; None for a 2xx status.
enum class HttpFailure {
  None,
  Network,    // no connection, refused, name not found, broken transfer
  Timeout,    // no full response within the request's timeout
  Status,     // the server answered with a status outside 200..299 (the body is kept)
  Cancelled,  // the transport was shut down or the request withdrawn
};

struct HttpResponse {
  int statusCode = 0;  // 0 when no status line arrived
  std::string body;    // the bytes of the response body
  HttpFailure failure = HttpFailure::None;
  std::string error;  // for people, empty on success

  bool Ok() const { return failure == HttpFailure::None; }
  // "HTTP 200, 5120 bytes": what a log says of a reply in place of its body.
  std::string StatusAndSize() const {
    return "HTTP " + std::to_string(statusCode) + ", " + std::to_string(body.size()) + " bytes";
  }

  static HttpResponse Failed(HttpFailure failure, std::string error, int statusCode = 0) {
    return {statusCode, {}, failure, std::move(error)};
  }
};

// Carries requests out. Send must complete `completion` exactly once, on the main thread, failures
// included, so that no routine is left waiting.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void Send(HttpRequest request, Completion<HttpResponse> completion) = 0;
  // Moves the transfers on, once a frame; never blocks.
  virtual void Pump() {}
};

// The frame system that pumps the current transport, first thing in a frame (the network phase), so that
// what arrived meanwhile is taken in before anything of the frame runs; a transport that needs frames makes
// it with App::Current().Part<HttpPump>().
class HttpPump final : public FrameSystem {
 public:
  Phase RunsIn() const override { return Phase::Network; }
  void FrameUpdate() override;
};

class Http {
 public:
  // Hands the request to the current transport.
  static Pending<HttpResponse> Send(HttpRequest request);

  // Makes `transport` the current one and returns it.
  template <std::derived_from<HttpTransport> T>
  static T& Install(std::unique_ptr<T> transport) {
    T& installed = *transport;
    Replace(std::move(transport));
    return installed;
  }
  // Back to no transport (tests' teardown, the host's shutdown).
  static void Reset();

 private:
  static void Replace(std::unique_ptr<HttpTransport> transport);
};

}  // namespace engine::net
