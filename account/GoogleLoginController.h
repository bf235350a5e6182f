// SPDX-License-Identifier: MIT
// The player's sign-in with a Google account, over the platform's account sign-in
// (engine/device/AccountSignIn.h; the desktop has none, so every sign-in there fails). Reached through
// Instance; its object is kept across screen loads. Nothing on screen calls it yet.
//
//   OnSignIn(callback)    keeps the callback, adds "Calling SignIn" and signs in interactively
//   OnSignInSilently()    the same without a new callback: "Calling SignIn Silently", silently
//   OnGamesSignIn()       the same with the games sign-in: "Calling Games SignIn"
//   OnAuthenticationFinished(result)  a failure adds "Got Error: " + status name + " " + message of its
//                         first inner error (or "Got Unexpected Exception?!?" + its text without one); a
//                         cancel "Canceled"; a success "Welcome: " + display name + "!" and calls the kept
//                         callback, if any
//   OnSignOut(callback)   "Calling SignOut", signs out, then calls the callback at once if one is given
//   OnDisconnect()        "Calling Disconnect", disconnects the account from the application
// messages keeps the last five status lines, oldest first; they are shown nowhere.
//
// Lifecycle:
//   Awake   Instance = this; keeps its top-most parent across screens; builds `configuration` from
//           webClientId (e-mail, ID token and profile requested).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/AccountSignIn.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ludo {

class GoogleLoginController final : public engine::Component {
 public:
  static constexpr std::size_t kMaxMessages = 5;

  inline static engine::Ref<GoogleLoginController> Instance;

  explicit GoogleLoginController(std::string webClientId) : webClientId(std::move(webClientId)) {}

  std::string webClientId;
  engine::device::SignInConfiguration configuration;
  std::function<void(const engine::device::SignInAccount&)> OnGoogleSignInResponse;
  std::function<void()> OnResponseGoogleLogout;
  std::vector<std::string> messages;

  void OnSignIn(std::function<void(const engine::device::SignInAccount&)> callback);
  void OnSignInSilently();
  void OnGamesSignIn();
  void OnSignOut(std::function<void()> callback);
  void OnDisconnect();
  void OnAuthenticationFinished(const engine::device::SignInResult& result);
  void AddStatusText(std::string_view text);

 private:
  void Awake() override;
  void SignIn(bool useGameSignIn, engine::device::SignInMode mode, std::string_view status);
};

// Makes the kept object "GoogleLoginController" once; later calls make nothing.
void BuildGoogleLoginController(const std::string& webClientId);

}  // namespace ludo
