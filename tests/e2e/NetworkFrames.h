// SPDX-License-Identifier: MIT
// Frames for a client that talks to a real server: the clock stays virtual, and while requests are out each
// frame first waits up to 5 ms of real time for the network, so timers run on the clock while the bytes
// travel for real.
#pragma once

#include <functional>

#include "engine/net/CurlTransport.h"
#include "engine/testing/Harness.h"

namespace ludo::testing {

class NetworkFrames {
 public:
  NetworkFrames(engine::testing::Harness& harness, engine::net::CurlTransport& http)
      : harness_(harness), http_(http) {}

  // Frames until `done`, at most `limit` of them (and then false).
  bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) {
        return true;
      }
      if (http_.ActiveCount() > 0) {
        http_.WaitForActivity(0.005);
      }
      harness_.Frames(1);
    }
    return done();
  }
  // Frames for `seconds` of the virtual clock, the network moving meanwhile.
  void RunFor(double seconds) {
    const double end = harness_.App().Clock().RealtimeSinceStartup() + seconds;
    RunUntil([&] { return harness_.App().Clock().RealtimeSinceStartup() >= end; }, 1 << 20);
  }

 private:
  engine::testing::Harness& harness_;
  engine::net::CurlTransport& http_;
};

}  // namespace ludo::testing
