// SPDX-License-Identifier: MIT
// What the start-up sequence needs of the server link, which core cannot reach directly: the server link
// fills these slots and raises these events when it is built (net/), the splash screen's controller calls
// and hears them. A slot that is empty when called is logged as an error and does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/models/AccountModels.h"
#include "core/models/RpcModels.h"
#include "core/models/UserProfileModel.h"
#include "core/models/VersionModels.h"
#include "engine/scene/Event.h"

namespace ludo {

class StartupLink {
 public:
  using MaintenanceSuccess = std::function<void(const RpcResponseModel& response,
                                                const std::optional<MaintenanceUpdateModel>& model)>;
  using Failure = std::function<void(std::string_view message)>;
  using Done = std::function<void()>;
  using LoggedIn = std::function<void(const UserProfileModel& profile)>;

  StartupLink() = delete;

  // The back office's start-up check ("/api/authorize"): the reply with its maintenance and version record
  // (nothing when the reply carries none), or the HTTP client's error text.
  inline static std::function<void(MaintenanceSuccess success, Failure failure)> CheckForMaintenanceAndUpdate;
  // The game-server manager's connect, with its network check and loader.
  inline static std::function<void(Done OnConnected, Failure OnFailedToConnect)> Connect;
  // The remote call "getcontactusdata".
  inline static std::function<void()> GetContactUsData;
  // The remote call "loginuser" with a saved login: the profile once the hub user is connected, or the
  // failure (the server's message is shown by the reply handler).
  inline static std::function<void(LoginReqModel login, LoggedIn OnLoggedIn, Done OnLoginFailed)> LoginUser;

  // The hub client's ReconnectedToServer, passed on.
  inline static engine::Event<> ReconnectedToServer;
  // The hub client's network watch, passed on: true for Connect, false for Disconnect.
  inline static engine::Event<bool> InternetStateChange;
};

}  // namespace ludo
