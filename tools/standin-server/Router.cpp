// SPDX-License-Identifier: MIT
#include "tools/standin-server/Router.h"

#include <httplib.h>

#include <optional>

#include "engine/json/Ascii.h"

namespace standin {
namespace {

// Runs of slashes as one slash, and no slash at the end.
std::string Normalised(std::string_view path) {
  std::string out;
  for (const char c : path) {
    // A slash is skipped when the last character kept is one too: "//signalr//" becomes
    // "/signalr/" here, and the loop below takes off the last slash.
    if (c != '/' || out.empty() || out.back() != '/') {
      out += c;
    }
  }
  while (out.size() > 1 && out.back() == '/') {
    out.pop_back();
  }
  return out.empty() ? "/" : out;
}

// Where `prefix` (normalised) ends in `path` as written, when it matches whole segments.
std::optional<std::size_t> MatchEnd(std::string_view path, std::string_view prefix) {
  // Nothing is consumed for "/", so the handler gets an empty base and the whole path as the rest.
  if (prefix == "/") {
    return 0;
  }
  std::size_t p = 0;
  std::size_t q = 0;
  while (q < prefix.size()) {
    if (p >= path.size()) {
      return std::nullopt;
    }
    // One slash of the prefix takes a whole run in the path. With the prefix "/signalr",
    // "//SignalR/connect" matches up to 9, giving the base "//SignalR" and the rest "/connect".
    if (path[p] == '/' && prefix[q] == '/') {
      while (p < path.size() && path[p] == '/') {
        ++p;
      }
      ++q;
    } else if (engine::json::EqualsIgnoringCase(path.substr(p, 1), prefix.substr(q, 1))) {
      ++p;
      ++q;
    } else {
      return std::nullopt;
    }
  }
  // The match must end at a slash or at the end of the path, so "/signalrx" does not count as
  // "/signalr".
  if (p < path.size() && path[p] != '/') {
    return std::nullopt;
  }
  return p;
}

}  // namespace

void Router::Add(std::string prefix, Handler handler) {
  // MatchEnd counts on a prefix without doubled or trailing slashes, so it is normalised once
  // here.
  routes_.push_back(Route{Normalised(prefix), std::move(handler)});
}

void Router::Dispatch(const httplib::Request& request, httplib::Response& response,
                      const std::atomic<bool>& stopped) const {
  const std::string_view path = request.path;
  for (const Route& route : routes_) {
    if (const std::optional<std::size_t> end = MatchEnd(path, route.prefix)) {
      // The view passed on points into this local string, so a handler must not keep it after it
      // returns.
      const std::string rest = Normalised(path.substr(*end));
      route.handler(request, response, path.substr(0, *end), rest == "/" ? std::string_view() : rest,
                    stopped);
      return;
    }
  }
  response.status = 404;
  response.set_content("Not found", "text/plain; charset=UTF-8");
}

}  // namespace standin
