// SPDX-License-Identifier: MIT
// An account sign-in for tests: keeps each request (its configuration and mode) and holds its callback
// until the test answers it with Finish; counts sign-outs and disconnects.
#pragma once

#include <utility>
#include <vector>

#include "engine/device/AccountSignIn.h"

namespace engine::testing {

class FakeAccountSignIn final : public device::AccountSignIn {
 public:
  struct Request {
    device::SignInConfiguration configuration;
    device::SignInMode mode;
  };

  void SignIn(const device::SignInConfiguration& configuration, device::SignInMode mode, Done done) override {
    requests_.push_back({configuration, mode});
    held_.push_back(std::move(done));
  }
  void SignOut() override { ++signOuts_; }
  void Disconnect() override { ++disconnects_; }

  // Answers the oldest request still held; false when none is.
  bool Finish(const device::SignInResult& result) {
    if (held_.empty()) {
      return false;
    }
    Done done = std::move(held_.front());
    held_.erase(held_.begin());
    if (done) {
      done(result);
    }
    return true;
  }

  const std::vector<Request>& Requests() const { return requests_; }
  int SignOuts() const { return signOuts_; }
  int Disconnects() const { return disconnects_; }

 private:
  std::vector<Request> requests_;
  std::vector<Done> held_;
  int signOuts_ = 0;
  int disconnects_ = 0;
};

}  // namespace engine::testing
