// SPDX-License-Identifier: MIT
// The phone's push messaging: a new registration token, and messages that arrive while the program runs.
// The desktop has no push service, so nothing raises these there; tests raise them. Main thread only.
#pragma once

#include <string_view>

#include "engine/scene/Event.h"

namespace engine::device {

class PushMessaging {
 public:
  PushMessaging() = delete;

  // The token the service issued (may be empty).
  inline static Event<std::string_view> TokenReceived;
  // A message's body.
  inline static Event<std::string_view> MessageReceived;
};

}  // namespace engine::device
