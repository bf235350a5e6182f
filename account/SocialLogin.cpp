// SPDX-License-Identifier: MIT
#include "account/SocialLogin.h"

#include <utility>

#include "core/dialogs/ApplicationDialogManager.h"
#include "engine/scene/App.h"
#include "net/SignalRConnection.h"

namespace ludo {

// Publishes the component through Instance on waking and, while enabled, hides the shared loader
// whenever the hub connection reports a reconnect. OnEnable and OnDisable must stay paired, so
// that a disabled component no longer reacts to that event.
void SocialLogin::Awake() {
  Instance = engine::Ref<SocialLogin>(this);
}

void SocialLogin::OnEnable() {
  reconnected_ = SignalRConnection::ReconnectedToServer.Subscribe(
      engine::BindWeak(this, &SocialLogin::OnReconnectedToServer));
}

void SocialLogin::OnDisable() {
  reconnected_.Unsubscribe();
}

void SocialLogin::FacebookLogin(ProfileCallback success, ProfileCallback failed) {
  FbLoginSuccess = std::move(success);
  FbLoginFailed = std::move(failed);
  readPermissions = {"email"};
}

void SocialLogin::InitCallback() {}

void SocialLogin::OnReconnectedToServer() {
  dialogs::HideLoader();
}

void SocialLogin::OnHideUnity(bool isGameShown) {
  // At 0, whatever runs on scaled time stands still until 1 is set again.
  engine::App::Current().Clock().SetTimeScale(isGameShown ? 1 : 0);
}

}  // namespace ludo
