// SPDX-License-Identifier: MIT
// The back office's review of each account's PAN, by UserId: "none" (nothing submitted) until a
// successful "api/panverification" makes it "pending" with the submitted name and number; the control port
// sets "approved", "rejected" (with a remark), "pending", "none" or "nostatus" (a reply without KycStatus).
// The "api/getkycdata" fixture answers by the state as its "KycState" case, and both endpoints' Data carry
// the submitted name, number and remark. Any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "engine/json/Record.h"

namespace standin {

class KycReviews {
 public:
  // The account's state, "none" when it has submitted nothing.
  std::string StateOf(const std::string& userId) const;
  // A submission: the account is pending with this name and number, its remark gone.
  void Submit(const std::string& userId, const std::string& panName, const std::string& panNo);
  // False, changing nothing, for a state not named above.
  bool Set(const std::string& userId, const std::string& state, const std::string& remark);
  // Writes the account's submitted name, number and remark into a reply's Data object.
  void Fill(const std::string& userId, engine::json::Json& reply) const;

 private:
  struct Review {
    std::string state = "none";
    std::string panName;
    std::string panNo;
    std::string remark;
  };

  mutable std::mutex mutex_;
  std::map<std::string, Review> reviews_;
};

}  // namespace standin
