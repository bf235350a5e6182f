// SPDX-License-Identifier: MIT
#include "tools/standin-server/Jackpot.h"

#include "engine/json/DateTime.h"

namespace standin {
namespace {

using engine::json::Json;

// Answers the claim calls from one map of times per user and a single reading of the clock. A
// claim that Reply lets through moves that user's time on by kClaimPeriod before the fixtures
// answer it.
std::string UtcText(engine::WallClock::TimePoint time) {
  engine::json::DateTime date;
  date.value = std::chrono::floor<std::chrono::seconds>(time);
  date.kind = engine::json::DateTime::Kind::Utc;
  return date.Format();
}

// A missing or non-text UserId gives an empty key, so such calls share one period.
std::string UserIdOf(const Json& data) {
  return data.is_object() && data.contains("UserId") && data["UserId"].is_string()
             ? data["UserId"].get<std::string>()
             : std::string();
}

}  // namespace

std::optional<Accounts::Answer> Jackpot::Reply(std::string_view call, const Json& data) {
  const engine::WallClock::TimePoint now = engine::WallClock::Now();
  const auto next = nextClaim_.find(UserIdOf(data));
  // A claim at 10:00 blocks until 11:30, and one at exactly 11:30 passes.
  const bool waiting = next != nextClaim_.end() && now < next->second;
  if (call == "getjackpotclaimtime") {
    return Accounts::Answer{
        true, "", Json{{"ClaimTime", UtcText(waiting ? next->second : now)}, {"CurrentTime", UtcText(now)}}};
  }
  if (call != "claimjackpot") {
    return std::nullopt;
  }
  if (waiting) {
    return Accounts::Answer{false, "Come back later", nullptr};
  }
  nextClaim_[UserIdOf(data)] = now + kClaimPeriod;
  return std::nullopt;
}

}  // namespace standin
