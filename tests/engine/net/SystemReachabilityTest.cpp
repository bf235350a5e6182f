// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "engine/net/Reachability.h"
#include "engine/net/SystemReachability.h"
#include "engine/testing/Harness.h"

namespace engine::net {
namespace {

// Checks when the system counts as reachable, using made-up texts of the Linux route tables
// instead of the machine's own. Ipv4 and Ipv6Line build those texts. The table-driven test hands
// them straight to HasDefaultRoute, where nullopt stands for a table that is missing. The
// fixture's tests go through SystemReachability with a reader that serves files_ and counts in
// reads_, so a cached answer can be told from a fresh read.
constexpr char kHeader[] =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// An IPv6 address as the kernel prints it: 32 hexadecimal digits without colons.
constexpr char kZeros[] = "00000000000000000000000000000000";

std::string Ipv4(std::string_view lines) {
  return kHeader + std::string(lines);
}

// The zero address serves as destination, source and next hop, so only the prefix length decides
// whether the line is a default route. Both numbers are hexadecimal: prefix "40" means 64 bits,
// and flags ending in 3 have the up bit (1) and the gateway bit (2) set.
std::string Ipv6Line(std::string_view prefixLength, std::string_view flags, std::string_view iface) {
  return std::string(kZeros) + " " + std::string(prefixLength) + " " + kZeros + " 00 " + kZeros +
         " 00000400 00000001 00000000 " + std::string(flags) + " " + std::string(iface) + "\n";
}

TEST(SystemReachabilityTest, OnlyAnUpDefaultRouteOffLoopbackCounts) {
  struct Case {
    std::string_view name;
    std::optional<std::string> ipv4;
    std::optional<std::string> ipv6;
    bool reachable;
  };
  // Flags 0001 say the route is up, but the destination and the mask 00FFFFFF are not zero, so it
  // reaches one network only.
  const std::string lan = "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const std::string defaultUp = "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
  // The first row puts the local network before the default route, so the search has to go on past
  // a line that doesn't match.
  for (const Case& c : {
           Case{"default route", Ipv4(lan + defaultUp), std::nullopt, true},
           Case{"only a local network", Ipv4(lan), std::nullopt, false},
           Case{"default on loopback", Ipv4("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"),
                std::nullopt, false},
           Case{"default route down", Ipv4("eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"),
                std::nullopt, false},
           Case{"header only", Ipv4(""), std::nullopt, false},
           Case{"empty file", "", std::nullopt, false},
           Case{"garbage lines before the route",
                Ipv4("eth0 00000000\n\n%%%\neth1\t00000000\t0\tzz\n" + defaultUp), std::nullopt, true},
           Case{"the IPv4 table decides when it exists", Ipv4(lan), Ipv6Line("00", "00000003", "eth0"),
                false},
           Case{"IPv6 default when the IPv4 table is missing", std::nullopt,
                Ipv6Line("00", "00450003", "eth0"), true},
           Case{"IPv6 default on loopback", std::nullopt, Ipv6Line("00", "00200200", "lo"), false},
           Case{"IPv6 default down", std::nullopt, Ipv6Line("00", "00000002", "eth0"), false},
           Case{"IPv6 prefix is not a default", std::nullopt, Ipv6Line("40", "00000001", "eth0"), false},
           Case{"IPv6 garbage", std::nullopt, "not a route\n" + std::string(kZeros) + " 00\n", false},
           Case{"both tables missing", std::nullopt, std::nullopt, false},
       }) {
    EXPECT_EQ(HasDefaultRoute(c.ipv4, c.ipv6), c.reachable) << c.name;
  }
}

class SystemReachabilityProbeTest : public ::testing::Test {
 protected:
  // The reader looks in files_ when it is called, so a test may change a file after making the
  // probe. It counts a read even when the path is absent. It holds this fixture by pointer, so the
  // probe must not be called after the test ends.
  SystemReachability Probe() {
    return SystemReachability([this](const std::string& path) -> std::optional<std::string> {
      ++reads_[path];
      const auto found = files_.find(path);
      return found != files_.end() ? std::optional<std::string>(found->second) : std::nullopt;
    });
  }

  testing::Harness harness_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> reads_;
};

TEST_F(SystemReachabilityProbeTest, KeepsItsAnswerForOneSecondOfRealTime) {
  files_["/proc/net/route"] = Ipv4("eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
  SystemReachability probe = Probe();
  EXPECT_TRUE(probe());
  files_["/proc/net/route"] = Ipv4("");
  harness_.App().Clock().SetTimeScale(0.0);  // scaled time stands still; the cache follows real time
  // These frames have to fit within kCacheSeconds, or the second answer would come from a new
  // read.
  harness_.Frames(30);
  EXPECT_TRUE(probe());
  EXPECT_EQ(reads_["/proc/net/route"], 1);
  harness_.Seconds(SystemReachability::kCacheSeconds);
  EXPECT_FALSE(probe());
  EXPECT_EQ(reads_["/proc/net/route"], 2);
  // An IPv4 table with only its header still exists, so its "no" is final.
  EXPECT_EQ(reads_["/proc/net/ipv6_route"], 0);
}

TEST_F(SystemReachabilityProbeTest, ReadsTheIpv6TableOnlyWhenTheIpv4OneIsMissing) {
  files_["/proc/net/ipv6_route"] = Ipv6Line("00", "00000003", "eth0");
  Reachability::SetProbe(Probe());
  EXPECT_TRUE(Reachability::IsReachable());
  // The probe is held outside the fixture and points into it, so it has to be removed before
  // files_ and reads_ are destroyed.
  Reachability::SetProbe(nullptr);
  // One read of a path that isn't in files_: the IPv4 table was tried first and found missing.
  EXPECT_EQ(reads_["/proc/net/route"], 1);
  EXPECT_EQ(reads_["/proc/net/ipv6_route"], 1);
}

}  // namespace
}  // namespace engine::net
