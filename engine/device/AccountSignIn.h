// SPDX-License-Identifier: MIT
// Signs the player in with an account of the platform's provider (a Google account on a phone). The process
// has one current sign-in: the desktop's, which has no provider and fails every sign-in at once, unless a
// test installs a fake. Main thread only.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine::device {

// What a sign-in asks the provider for.
struct SignInConfiguration {
  std::string webClientId;
  bool requestEmail = false;
  bool requestIdToken = false;
  bool requestProfile = false;
  // The games service's sign-in instead of the plain account sign-in.
  bool useGameSignIn = false;
};

enum class SignInMode { Interactive, Silent };

struct SignInAccount {
  std::string displayName;
  std::string email;
  std::string idToken;
};

// The provider's first inner error of a failed sign-in: its status code's name and its message.
struct SignInError {
  std::string statusName;
  std::string message;
};

struct SignInResult {
  enum class Status { Success, Canceled, Failed };
  Status status = Status::Failed;
  SignInAccount account;                  // Success only
  std::optional<SignInError> innerError;  // Failed: the first inner error, when there is one
  std::string errorText;                  // Failed without an inner error: the error as text
};

class AccountSignIn {
 public:
  using Done = std::function<void(const SignInResult&)>;

  virtual ~AccountSignIn() = default;

  // Calls `done` exactly once, at once or on a later frame, with the outcome.
  virtual void SignIn(const SignInConfiguration& configuration, SignInMode mode, Done done) = 0;
  virtual void SignOut() = 0;
  // Revokes the application's access to the account.
  virtual void Disconnect() = 0;

  static AccountSignIn& Current();
  template <std::derived_from<AccountSignIn> T>
  static T& Install(std::unique_ptr<T> signIn) {
    T& installed = *signIn;
    Replace(std::move(signIn));
    return installed;
  }
  // Back to the desktop's.
  static void Reset();

 private:
  static void Replace(std::unique_ptr<AccountSignIn> signIn);
};

// The desktop has no account provider: every sign-in fails at once with the inner error "Unavailable";
// signing out and disconnecting do nothing.
class NoAccountSignIn final : public AccountSignIn {
 public:
  void SignIn(const SignInConfiguration& configuration, SignInMode mode, Done done) override;
  void SignOut() override {}
  void Disconnect() override {}
};

}  // namespace engine::device
