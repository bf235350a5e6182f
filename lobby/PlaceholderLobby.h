// SPDX-License-Identifier: MIT
// "_Lobby" until the lobby home is built: the plain screen (core/startup/PlainScreen.h) with two more
// buttons on its canvas, "BtnPassAndPlay" ("Pass and Play") and "BtnVsComputer" ("Vs Computer"), that
// open the local set-up dialogs built beside them.
//
//   _LobbyCanvas                         Canvas, PlaceholderLobby, the plain screen's column
//     Background, TxtScreen, TxtPlayer   as PlainScreen
//     BtnPassAndPlay, BtnVsComputer      Button, caption in "Caption", under the texts
//     PlayOfflineSettingsDialog          inactive (PlayOfflineSettingsController.h)
//     PlayVsComputerGameSettingsDialog   inactive (PlayVsComputerGameSettingsController.h)
//
// Lifecycle:
//   OnEnable   wires both buttons (each plays BUTTON_CLICK, then InitDialog) and listens to the hub's
//              state. Back from a local game (offline mode on) with a reachable network, it switches
//              offline mode off and connects the hub (ServerManager, when there is one).
// Whenever the hub's state becomes Connected, the stored profile's user is connected (ConnectUser).
// The listeners end when the lobby is disabled.
#pragma once

#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/hub/HubConnection.h"
#include "engine/scene/App.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "lobby/PlayOfflineSettingsController.h"
#include "lobby/PlayVsComputerGameSettingsController.h"

namespace ludo {

class PlaceholderLobby final : public ui::DialogController<PlaceholderLobby> {
 public:
  engine::Ref<engine::ui::Button> BtnPassAndPlay;
  engine::Ref<engine::ui::Button> BtnVsComputer;
  engine::Ref<PlayOfflineSettingsController> PlayOfflineSettings;
  engine::Ref<PlayVsComputerGameSettingsController> PlayVsComputerGameSettings;

  static engine::App::ScreenBuilder Builder();

 private:
  void OnEnable() override;
  void OpenPassAndPlay();
  void OpenVsComputer();
  void OnHubConnected();
  void OnHubFailed(std::string_view message);
  void OnHubStateChanged(const engine::hub::HubConnection& connection, engine::hub::ConnectionState oldState,
                         engine::hub::ConnectionState newState);
  void OnDialogDisabled() override;

  engine::Subscription hubState_;
};

}  // namespace ludo
