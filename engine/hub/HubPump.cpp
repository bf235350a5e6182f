// SPDX-License-Identifier: MIT
#include "engine/hub/HubPump.h"

#include <algorithm>
#include <utility>

#include "engine/hub/ClassicHubConnection.h"

namespace engine::hub {

void HubPump::FrameUpdate() {
  std::erase_if(kept_, [](const Pending<net::HttpResponse>& request) { return request.IsReady(); });
  // By index over the count at the start: a connection destroyed meanwhile leaves a null behind.
  const std::size_t count = members_->size();
  for (std::size_t i = 0; i < count; ++i) {
    if (ClassicHubConnection* connection = (*members_)[i]) {
      connection->Pump();
    }
  }
  std::erase(*members_, nullptr);
}

void HubPump::Keep(Pending<net::HttpResponse> request) {
  kept_.push_back(std::move(request));
}

}  // namespace engine::hub
