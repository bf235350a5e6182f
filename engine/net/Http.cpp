// SPDX-License-Identifier: MIT
#include "engine/net/Http.h"

namespace engine::net {
namespace {

// One static slot holds the transport that this code works on: Install and Reset fill and empty
// it, while Http::Send and the pump look it up on each call. It starts empty, built on first use.
std::unique_ptr<HttpTransport>& Current() {
  static std::unique_ptr<HttpTransport> transport;
  return transport;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // The unsigned copy keeps the shift and the table index from going negative for bytes above
    // 0x7F: 0xC3 becomes "%C3".
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

std::string FormEncode(const std::vector<HttpHeader>& fields) {
  std::string encoded;
  for (const HttpHeader& field : fields) {
    // Even a field with an empty name and value adds "=", so only the first field goes without a
    // separator.
    if (!encoded.empty()) {
      encoded += '&';
    }
    encoded += PercentEncode(field.name) + '=' + PercentEncode(field.value);
  }
  return encoded;
}

void HttpPump::FrameUpdate() {
  if (Current()) {
    Current()->Pump();
  }
}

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
