// SPDX-License-Identifier: MIT
#include "account/GoogleLoginController.h"

#include <utility>

#include "engine/scene/Object.h"

namespace ludo {

using engine::device::AccountSignIn;
using engine::device::SignInMode;
using engine::device::SignInResult;

// Puts the platform's account sign-in behind one object that stays alive across screens and is
// reached through Instance. Awake prepares the base configuration, and the three sign-in methods
// go through SignIn, which differs only in mode, games flag and status text. The answer comes back
// in OnAuthenticationFinished, which logs it and passes a successful account to the stored
// callback.
void GoogleLoginController::Awake() {
  Instance = engine::Ref<GoogleLoginController>(this);
  Owner().KeepAcrossScreens();
  configuration.webClientId = webClientId;
  configuration.requestEmail = true;
  configuration.requestIdToken = true;
  configuration.requestProfile = true;
}

void GoogleLoginController::OnSignIn(std::function<void(const engine::device::SignInAccount&)> callback) {
  // Kept after use: a later silent or games sign-in takes no callback of its own and reports to
  // this one. If none was ever set, a success is just logged.
  OnGoogleSignInResponse = std::move(callback);
  SignIn(false, SignInMode::Interactive, "Calling SignIn");
}

void GoogleLoginController::OnSignInSilently() {
  SignIn(false, SignInMode::Silent, "Calling SignIn Silently");
}

void GoogleLoginController::OnGamesSignIn() {
  SignIn(true, SignInMode::Interactive, "Calling Games SignIn");
}

void GoogleLoginController::SignIn(bool useGameSignIn, SignInMode mode, std::string_view status) {
  // Works on a copy, so the games flag of one call does not carry over into the shared
  // configuration.
  engine::device::SignInConfiguration asked = configuration;
  asked.useGameSignIn = useGameSignIn;
  asked.requestEmail = true;
  asked.requestIdToken = true;
  asked.requestProfile = true;
  AddStatusText(status);
  // The provider may answer on a later frame, after this object is gone.
  AccountSignIn::Current().SignIn(asked, mode,
                                  engine::BindWeak(this, &GoogleLoginController::OnAuthenticationFinished));
}

void GoogleLoginController::OnAuthenticationFinished(const SignInResult& result) {
  switch (result.status) {
    case SignInResult::Status::Failed:
      // A provider error has a status name and a message; any other failure has just errorText.
      if (result.innerError) {
        AddStatusText("Got Error: " + result.innerError->statusName + " " + result.innerError->message);
      } else {
        AddStatusText("Got Unexpected Exception?!?" + result.errorText);
      }
      // Failure and cancel end with a log line and do not run the callback, so the caller hears of
      // success alone.
      return;
    case SignInResult::Status::Canceled:
      AddStatusText("Canceled");
      return;
    case SignInResult::Status::Success:
      AddStatusText("Welcome: " + result.account.displayName + "!");
      if (OnGoogleSignInResponse) {
        OnGoogleSignInResponse(result.account);
      }
      return;
  }
}

void GoogleLoginController::OnSignOut(std::function<void()> callback) {
  OnResponseGoogleLogout = std::move(callback);
  AddStatusText("Calling SignOut");
  AccountSignIn::Current().SignOut();
  // Runs as soon as SignOut returns, with no result to wait for. An empty callback is allowed.
  if (OnResponseGoogleLogout) {
    OnResponseGoogleLogout();
  }
}

void GoogleLoginController::OnDisconnect() {
  AddStatusText("Calling Disconnect");
  AccountSignIn::Current().Disconnect();
}

void GoogleLoginController::AddStatusText(std::string_view text) {
  // Drops the oldest message before adding one, so a full log stays at kMaxMessages entries.
  if (messages.size() >= kMaxMessages) {
    messages.erase(messages.begin());
  }
  messages.emplace_back(text);
}

void BuildGoogleLoginController(const std::string& webClientId) {
  // A second call changes nothing and its webClientId is ignored. Awake fills Instance, which is
  // what this test relies on.
  if (GoogleLoginController::Instance.Get() != nullptr) {
    return;
  }
  engine::Object::Create("GoogleLoginController").AddComponent<GoogleLoginController>(webClientId);
}

}  // namespace ludo
