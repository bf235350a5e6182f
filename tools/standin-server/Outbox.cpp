// SPDX-License-Identifier: MIT
#include "tools/standin-server/Outbox.h"

#include <chrono>

#include "engine/base/Log.h"

namespace standin {

// The order of the tests matters: a drop comes before holding, and holding before the delay. A
// reply dropped while holding is therefore never released later.
void Outbox::Send(std::vector<std::string> ids, std::string message) {
  if (dropNext_ > 0) {
    // This counts replies, not recipients: one reply for three connections uses up one drop.
    --dropNext_;
    engine::LogInfo("standin: a reply was dropped as asked");
    return;
  }
  Reply reply{std::move(ids), std::move(message)};
  if (holding_) {
    held_.push_back(std::move(reply));
  } else if (delayMs_ > 0) {
    // Every reply waits the same time, so their order stays.
    loop_.PostAt(Loop::Clock::now() + std::chrono::milliseconds(delayMs_),
                 [this, reply = std::move(reply)] { Deliver(reply); });
  } else {
    Deliver(reply);
  }
}

// Held replies go out at once, whatever the delay. Replies already waiting in the loop are not
// among them, as their timers call Deliver directly.
std::size_t Outbox::Release() {
  holding_ = false;
  const std::size_t count = held_.size();
  for (const Reply& reply : held_) {
    Deliver(reply);
  }
  held_.clear();
  return count;
}

engine::json::Json Outbox::ToJson() const {
  return {{"holding", holding_}, {"held", held_.size()}, {"delayMs", delayMs_}, {"dropNext", dropNext_}};
}

void Outbox::Deliver(const Reply& reply) {
  for (const std::string& id : reply.ids) {
    // A connection that is gone costs just its own copy; the remaining ids still get theirs.
    if (!connections_.Enqueue(id, reply.message)) {
      engine::LogInfo("standin: a reply for a connection that is gone was dropped");
    }
  }
}

}  // namespace standin
