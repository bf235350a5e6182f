// SPDX-License-Identifier: MIT
// The social-network sign-in's entry point, which starts nothing yet, and the loader's end after a hub
// reconnect on the sign-in screen. Reached through Instance.
//
//   FacebookLogin(success, failed)  keeps both callbacks and the read permissions ("email"); calls neither
//   InitCallback()                  does nothing
//   OnReconnectedToServer()         hides the shared loader
//   OnHideUnity(isGameShown)        the sign-in service's hide-or-show callback: the time scale becomes 1
//                                   while the game shows, 0 while it is hidden
//
// Lifecycle:
//   Awake      Instance = this.
//   OnEnable   listens to SignalRConnection::ReconnectedToServer (until disabled).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/models/AccountModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace ludo {

class SocialLogin final : public engine::Component {
 public:
  using ProfileCallback = std::function<void(const FbUserProfileModel&)>;

  inline static engine::Ref<SocialLogin> Instance;

  ProfileCallback FbLoginSuccess;
  ProfileCallback FbLoginFailed;
  std::vector<std::string> readPermissions;

  void FacebookLogin(ProfileCallback success, ProfileCallback failed);
  void InitCallback();
  void OnReconnectedToServer();
  static void OnHideUnity(bool isGameShown);

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Subscription reconnected_;
};

}  // namespace ludo
