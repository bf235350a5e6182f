// SPDX-License-Identifier: MIT
// The frame system that moves every live ClassicHubConnection on once a frame, in the order they were made
// (App::Current().Part<HubPump>(), made by the first connection). It runs in the network phase, right after
// HttpPump (the first connection makes that one first), so what arrived since the last frame is read and
// handed out at the frame's start. A connection destroyed meanwhile, even by another one's handler, is
// skipped; one made meanwhile waits for the next frame. It also keeps requests that no one awaits (a closed
// connection's abort) running until they end or the app goes.
#pragma once

#include <memory>
#include <vector>

#include "engine/net/Http.h"
#include "engine/scene/App.h"

namespace engine::hub {

class ClassicHubConnection;

class HubPump final : public FrameSystem {
 public:
  Phase RunsIn() const override { return Phase::Network; }
  void FrameUpdate() override;
  // Keeps `request` until it completes: dropping it would cancel it.
  void Keep(Pending<net::HttpResponse> request);

 private:
  friend class ClassicHubConnection;
  // Shared so that a connection that outlives the app finds it gone instead of touching it.
  using Members = std::vector<ClassicHubConnection*>;

  std::shared_ptr<Members> members_ = std::make_shared<Members>();
  std::vector<Pending<net::HttpResponse>> kept_;
};

}  // namespace engine::hub
