// SPDX-License-Identifier: MIT
#include "lobby/Testing.h"

#include <optional>
#include <utility>

#include "core/Settings.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/net/Http.h"
#include "lobby/HomeConfigModels.h"

namespace ludo {

// Probes the home configuration service once and keeps nothing of the answer. Without an address
// it stops at a log line; otherwise a coroutine posts the form, waits for the response and logs a
// failed request or an unreadable body.
void Testing::Start() {
  const std::string base = BaseAddress(HomeConfigURL);
  if (base.empty()) {
    engine::LogInfo("Home configuration: no HomeConfigURL is set; nothing is asked");
    return;
  }
  StartRoutine(GetHome(base + std::string(kPath)));
}

// The address is taken by value because a coroutine keeps its parameters in its own frame; a
// reference to the temporary made in Start could dangle once Start returns.
engine::Routine Testing::GetHome(std::string url) {
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  request.url = std::move(url);
  request.contentType = "application/x-www-form-urlencoded";
  request.body = engine::net::FormEncode({{"callCountry", "SGP"}});
  const engine::net::HttpResponse response = co_await engine::net::Http::Send(std::move(request));
  if (!response.Ok()) {
    engine::LogWarning("On Failure " + response.error);
    co_return;
  }
  // Nothing uses the answer: it is read, so a broken one shows in the log, and dropped.
  if (!engine::json::Read<RootObject>(response.body)) {
    engine::LogWarning("Home configuration: the answer is no configuration (" + response.StatusAndSize() +
                       ")");
  }
}

}  // namespace ludo
