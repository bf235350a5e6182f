// SPDX-License-Identifier: MIT
#include "tools/standin-server/KycReviews.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace standin {
namespace {

// Holds the latest PAN review of each account in a map guarded by one mutex. Submit replaces the
// whole entry, while Set changes only state and remark, so the name and number survive a verdict.
// Each method locks for itself, so another thread may change the entry between two calls.
constexpr std::array<std::string_view, 5> kStates{"none", "pending", "approved", "rejected", "nostatus"};

}  // namespace

std::string KycReviews::StateOf(const std::string& userId) const {
  std::lock_guard lock(mutex_);
  const auto found = reviews_.find(userId);
  return found == reviews_.end() ? "none" : found->second.state;
}

void KycReviews::Submit(const std::string& userId, const std::string& panName, const std::string& panNo) {
  std::lock_guard lock(mutex_);
  reviews_[userId] = {"pending", panName, panNo, ""};
}

bool KycReviews::Set(const std::string& userId, const std::string& state, const std::string& remark) {
  // Checked before the map is touched, since operator[] below adds an entry for an unknown
  // account.
  if (std::find(kStates.begin(), kStates.end(), state) == kStates.end()) {
    return false;
  }
  std::lock_guard lock(mutex_);
  Review& review = reviews_[userId];
  review.state = state;
  review.remark = remark;
  return true;
}

void KycReviews::Fill(const std::string& userId, engine::json::Json& reply) const {
  std::lock_guard lock(mutex_);
  const auto found = reviews_.find(userId);
  engine::json::Json& data = reply["Data"];
  // An account set back to "none" keeps its entry and is still filled in.
  if (found == reviews_.end() || !data.is_object()) {
    return;
  }
  data["PanName"] = found->second.panName;
  data["PanNo"] = found->second.panNo;
  data["PanRemark"] = found->second.remark;
}

}  // namespace standin
