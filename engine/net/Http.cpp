// SPDX-License-Identifier: MIT
#include "engine/net/Http.h"

namespace engine::net {
namespace {

std::unique_ptr<HttpTransport>& Current() {
  static std::unique_ptr<HttpTransport> transport;
  return transport;
}

}  // namespace

Pending<HttpResponse> Http::Send(HttpRequest request) {
  PendingPair<HttpResponse> pair = MakePending<HttpResponse>();
  if (!Current()) {
    pair.completion.Complete(HttpResponse::Failed(HttpFailure::Network, "no HTTP transport installed"));
  } else {
    Current()->Send(std::move(request), std::move(pair.completion));
  }
  return std::move(pair.pending);
}

void Http::Reset() {
  Current().reset();
}

void Http::Replace(std::unique_ptr<HttpTransport> transport) {
  Current() = std::move(transport);
}

}  // namespace engine::net
