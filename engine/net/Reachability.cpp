// SPDX-License-Identifier: MIT
#include "engine/net/Reachability.h"

#include <utility>

namespace engine::net {
namespace {

// The probe that both methods share; an empty function means none is installed, and IsReachable
// then answers true without calling it.
Reachability::Probe& Current() {
  static Reachability::Probe probe;
  return probe;
}

}  // namespace

bool Reachability::IsReachable() {
  return !Current() || Current()();
}

void Reachability::SetProbe(Probe probe) {
  Current() = std::move(probe);
}

}  // namespace engine::net
