// SPDX-License-Identifier: MIT
#include "engine/testing/FakeHttpTransport.h"

#include <algorithm>
#include <utility>

namespace engine::testing {

using net::HttpFailure;
using net::HttpResponse;

FakeHttpTransport::~FakeHttpTransport() {
  for (HeldRequest& held : held_) {
    held.completion.Complete(HttpResponse::Failed(HttpFailure::Cancelled, "transport shut down"));
  }
}

HttpResponse FakeHttpTransport::Bytes(std::string body, int statusCode) {
  // The body is kept either way: 204 gives HttpFailure::None and no error text, 404 gives
  // HttpFailure::Status and "HTTP status 404".
  const bool ok = statusCode >= 200 && statusCode <= 299;
  return {statusCode, std::move(body), ok ? HttpFailure::None : HttpFailure::Status,
          ok ? "" : "HTTP status " + std::to_string(statusCode)};
}

void FakeHttpTransport::ReplyTo(std::string url, HttpResponse response) {
  replies_.insert_or_assign(std::move(url), std::move(response));
}

bool FakeHttpTransport::Respond(HttpResponse response) {
  // Every URL starts with the empty text, so this picks the oldest held request, streams included.
  return Respond("", std::move(response));
}

bool FakeHttpTransport::Respond(std::string_view urlStart, HttpResponse response) {
  const auto found = Find(urlStart, false);
  if (found == held_.end()) {
    return false;
  }
  // Taken out of held_ before any callback runs: a callback may send or answer requests, which
  // changes the deque and would invalidate the iterator.
  HeldRequest held = std::move(*found);
  held_.erase(found);
  // A copy: the handler may send requests, which moves the recorded ones.
  const auto onData = requests_[held.request].onData;
  // A failed response skips onData and keeps its body for the completion. On success the exchange
  // empties the body, so the same bytes are not handed over twice.
  if (onData && response.Ok() && !response.body.empty()) {
    onData(std::exchange(response.body, {}));
  }
  held.completion.Complete(std::move(response));
  return true;
}

bool FakeHttpTransport::Feed(std::string_view urlStart, std::string_view bytes) {
  const auto found = Find(urlStart, true);
  if (found == held_.end()) {
    return false;
  }
  // Copied because onData may send a request and so reallocate requests_. The stream stays in
  // held_, ready for more bytes or a final Respond.
  const auto onData = requests_[found->request].onData;
  onData(bytes);
  return true;
}

std::size_t FakeHttpTransport::HeldCount(std::string_view urlStart) const {
  return static_cast<std::size_t>(std::count_if(held_.begin(), held_.end(), [&](const HeldRequest& held) {
    // Abandoned requests stay in held_ until the next Pump, so each lookup has to leave them out
    // itself.
    return !held.completion.IsAbandoned() && requests_[held.request].url.starts_with(urlStart);
  }));
}

const net::HttpRequest* FakeHttpTransport::Held(std::string_view urlStart) const {
  for (const HeldRequest& held : held_) {
    if (!held.completion.IsAbandoned() && requests_[held.request].url.starts_with(urlStart)) {
      return &requests_[held.request];
    }
  }
  return nullptr;
}

void FakeHttpTransport::Send(net::HttpRequest request, Completion<HttpResponse> completion) {
  App::Current().Part<net::HttpPump>();
  // The lookup needs request.url, so it comes before the request is moved away. A stream takes the
  // end iterator even when a reply is set for its URL.
  const auto reply = request.onData ? replies_.end() : replies_.find(request.url);
  // Recorded before the completion runs, so a callback that looks at Requests() already finds this
  // one.
  requests_.push_back(std::move(request));
  if (reply != replies_.end()) {
    completion.Complete(reply->second);
  } else {
    // The index stays right when requests_ reallocates, as entries are only ever appended; a
    // pointer would not.
    held_.push_back({requests_.size() - 1, std::move(completion)});
  }
}

void FakeHttpTransport::Pump() {
  std::erase_if(held_, [](const HeldRequest& held) { return held.completion.IsAbandoned(); });
}

// New requests go to the back of held_, so the first match is the oldest. With streamsOnly,
// requests without onData are passed over, which lets Feed call onData unchecked.
std::deque<FakeHttpTransport::HeldRequest>::iterator FakeHttpTransport::Find(std::string_view urlStart,
                                                                             bool streamsOnly) {
  return std::find_if(held_.begin(), held_.end(), [&](const HeldRequest& held) {
    const net::HttpRequest& request = requests_[held.request];
    return !held.completion.IsAbandoned() && request.url.starts_with(urlStart) &&
           (!streamsOnly || request.onData);
  });
}

}  // namespace engine::testing
