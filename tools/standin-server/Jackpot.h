// SPDX-License-Identifier: MIT
// The jackpot's claim periods, per UserId, for the stand-in's life:
//   getjackpotclaimtime  {ClaimTime, CurrentTime} in UTC: the time the user may claim next (now, before a
//                        claim) and the stand-in's time now (engine::WallClock)
//   claimjackpot         within kClaimPeriod of the user's last claim Status false, "Come back later";
//                        otherwise a new period starts and the fixtures answer it (the prize)
// Loop thread only.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Record.h"
#include "engine/time/WallClock.h"
#include "tools/standin-server/Accounts.h"

namespace standin {

class Jackpot {
 public:
  static constexpr std::chrono::minutes kClaimPeriod{90};

  // The answer to the call; nothing when the fixtures answer it.
  std::optional<Accounts::Answer> Reply(std::string_view call, const engine::json::Json& data);

 private:
  std::map<std::string, engine::WallClock::TimePoint> nextClaim_;
};

}  // namespace standin
