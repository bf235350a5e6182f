// SPDX-License-Identifier: MIT
#include "engine/device/AccountSignIn.h"

namespace engine::device {
namespace {

// Holds the process's one sign-in in a function-local static, made on first use, which Current,
// Reset and Replace all go through. Replacing it destroys the old object, so references from
// Current must not be kept.
std::unique_ptr<AccountSignIn>& Current() {
  static std::unique_ptr<AccountSignIn> signIn = std::make_unique<NoAccountSignIn>();
  return signIn;
}

}  // namespace

AccountSignIn& AccountSignIn::Current() {
  return *device::Current();
}

void AccountSignIn::Reset() {
  device::Current() = std::make_unique<NoAccountSignIn>();
}

void AccountSignIn::Replace(std::unique_ptr<AccountSignIn> signIn) {
  device::Current() = std::move(signIn);
}

void NoAccountSignIn::SignIn(const SignInConfiguration& /*configuration*/, SignInMode /*mode*/, Done done) {
  SignInResult result;
  result.status = SignInResult::Status::Failed;
  result.innerError = SignInError{"Unavailable", "no account provider on this platform"};
  // Runs before SignIn returns; calling an empty std::function would throw.
  if (done) {
    done(result);
  }
}

}  // namespace engine::device
