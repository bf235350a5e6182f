// SPDX-License-Identifier: MIT
// The seats of a stored game against the computer, as the lobby's local set-up makes them: the guest at
// seat 0, a bot at every other.
#pragma once

#include <string>

#include "core/models/MatchPlayerModels.h"

namespace ludo::window {

inline LPlayerData GuestOrComputer(int pos) {
  LPlayerData seat;
  seat.Pos = pos;
  if (pos == 0) {
    seat.UserId = "1";
    seat.Name = "You";
    seat.PicUrl = "1";
  } else {
    seat.UserId = "comp_" + std::to_string(pos);
    seat.Name = "Computer " + std::to_string(pos);
    seat.PicUrl = "comp_" + std::to_string(pos);
    seat.IsBot = true;
  }
  return seat;
}

}  // namespace ludo::window
