// SPDX-License-Identifier: MIT
#include "engine/net/SystemReachability.h"

#include <charconv>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/base/TextFile.h"
#include "engine/scene/App.h"

namespace engine::net {
namespace {

// The kernel's route flag (linux/route.h) for a route in use.
constexpr unsigned long kRouteUp = 0x0001;

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> fields;
  for (std::string field; stream >> field;) {
    fields.push_back(std::move(field));
  }
  return fields;
}

bool IsUpFlags(std::string_view hex) {
  unsigned long flags = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), flags, 16);
  return error == std::errc{} && end == hex.data() + hex.size() && (flags & kRouteUp) != 0;
}

// Calls `isDefault` with each line's fields; true when one of them names a default route.
template <typename IsDefault>
bool AnyLine(const std::string& text, IsDefault isDefault) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (isDefault(Fields(line))) {
      return true;
    }
  }
  return false;
}

// Iface Destination Gateway Flags ...; the first line is a header whose destination is not a number.
bool IsIpv4Default(const std::vector<std::string>& fields) {
  return fields.size() >= 4 && fields[0] != "lo" && fields[1] == "00000000" && IsUpFlags(fields[3]);
}

// Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCount Use Flags Iface.
bool IsIpv6Default(const std::vector<std::string>& fields) {
  return fields.size() >= 10 && fields[0] == std::string(32, '0') && fields[1] == "00" &&
         IsUpFlags(fields[8]) && fields[9] != "lo";
}

}  // namespace

bool HasDefaultRoute(const std::optional<std::string>& ipv4Routes,
                     const std::optional<std::string>& ipv6Routes) {
  if (ipv4Routes) {
    return AnyLine(*ipv4Routes, IsIpv4Default);
  }
  return ipv6Routes && AnyLine(*ipv6Routes, IsIpv6Default);
}

SystemReachability::SystemReachability(FileReader reader)
    : reader_(reader ? std::move(reader) : FileReader(ReadWholeFile)) {}

bool SystemReachability::operator()() {
  const double now = App::Current().Clock().UnscaledTime();
  if (readAt_ && now - *readAt_ < kCacheSeconds) {
    return reachable_;
  }
  const std::optional<std::string> ipv4 = reader_("/proc/net/route");
  reachable_ = HasDefaultRoute(ipv4, ipv4 ? std::nullopt : reader_("/proc/net/ipv6_route"));
  readAt_ = now;
  return reachable_;
}

}  // namespace engine::net
