// SPDX-License-Identifier: MIT
// Whether the network can be reached. Until the network layer installs its probe (the system's network
// state) the answer is always yes; tests install a switch of their own. Main thread only.
#pragma once

#include <functional>

namespace engine::net {

class Reachability {
 public:
  using Probe = std::function<bool()>;

  static bool IsReachable();
  // Every later IsReachable() asks `probe`; nullptr goes back to "always reachable".
  static void SetProbe(Probe probe);
};

}  // namespace engine::net
