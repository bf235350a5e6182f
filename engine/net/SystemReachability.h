// SPDX-License-Identifier: MIT
// The system's view of reachability: the network counts as reachable while the routing table holds a default
// route that is up on an interface other than loopback. The IPv4 table (/proc/net/route) is read first; only
// a system without it is asked for an IPv6 default route (/proc/net/ipv6_route). Install it with
// Reachability::SetProbe(SystemReachability()).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// Whether the routing tables' texts hold a usable default route. `ipv4Routes` is /proc/net/route's text,
// nothing when the file is missing; `ipv6Routes` (/proc/net/ipv6_route) counts only then. Lines that cannot
// be read are skipped; no table at all means no route.
bool HasDefaultRoute(const std::optional<std::string>& ipv4Routes,
                     const std::optional<std::string>& ipv6Routes);

class SystemReachability {
 public:
  // Reads a file's whole text; nothing when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

  // The watch asks every frame: the answer is kept for this long of real time.
  static constexpr double kCacheSeconds = 1.0;

  explicit SystemReachability(FileReader reader = nullptr);

  // The probe: reads the tables again once the kept answer is kCacheSeconds old (unscaled engine time).
  bool operator()();

 private:
  FileReader reader_;
  std::optional<double> readAt_;
  bool reachable_ = false;
};

}  // namespace engine::net
