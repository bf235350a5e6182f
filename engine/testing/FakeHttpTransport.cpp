// SPDX-License-Identifier: MIT
#include "engine/testing/FakeHttpTransport.h"

#include <utility>

namespace engine::testing {

using net::HttpFailure;
using net::HttpResponse;

FakeHttpTransport::~FakeHttpTransport() {
  for (Completion<HttpResponse>& completion : held_) {
    completion.Complete(HttpResponse::Failed(HttpFailure::Cancelled, "transport shut down"));
  }
}

HttpResponse FakeHttpTransport::Bytes(std::string body, int statusCode) {
  const bool ok = statusCode >= 200 && statusCode <= 299;
  return {statusCode, std::move(body), ok ? HttpFailure::None : HttpFailure::Status,
          ok ? "" : "HTTP status " + std::to_string(statusCode)};
}

void FakeHttpTransport::ReplyTo(std::string url, HttpResponse response) {
  replies_.insert_or_assign(std::move(url), std::move(response));
}

bool FakeHttpTransport::Respond(HttpResponse response) {
  if (held_.empty()) {
    return false;
  }
  Completion<HttpResponse> completion = std::move(held_.front());
  held_.pop_front();
  completion.Complete(std::move(response));
  return true;
}

void FakeHttpTransport::Send(net::HttpRequest request, Completion<HttpResponse> completion) {
  const auto reply = replies_.find(request.url);
  requests_.push_back(std::move(request));
  if (reply != replies_.end()) {
    completion.Complete(reply->second);
  } else {
    held_.push_back(std::move(completion));
  }
}

}  // namespace engine::testing
