// SPDX-License-Identifier: MIT
// "_Lobby" until the lobby home is built: the plain screen (core/startup/PlainScreen.h) with more buttons
// on its canvas that open the set-up dialogs built beside them, as the lobby home's will: "BtnPlayOnline"
// ("Play Online": TWO, CLASSIC), "BtnTimer" ("Timer": TWO, CLASSICFIXTIME) and "BtnOneGoti" ("1 Goti":
// TWO, TWOGOTI) the online stake dialog, "BtnPassAndPlay" ("Pass and Play") and "BtnVsComputer" ("Vs
// Computer") the local ones, "BtnPrivateTable" ("Private Table") the private table's.
//
//   _LobbyCanvas                         Canvas, PlaceholderLobby, the plain screen's column
//     Background, TxtScreen, TxtPlayer   as PlainScreen
//     BtnPlayOnline ... BtnVsComputer    Button, caption in "Caption", under the texts
//     BtnWallet                          "Wallet": opens the wallet (when the money dialogs are built)
//     BtnMyGames                         "My Games": opens the recent games
//     BtnTournaments                     "Tournaments": opens the tournament screen
//     OnlineGameSettingsDialog           inactive (OnlineGameSettingsController.h)
//     PlayOfflineSettingsDialog          inactive (PlayOfflineSettingsController.h)
//     PlayVsComputerGameSettingsDialog   inactive (PlayVsComputerGameSettingsController.h)
//     PrivateGameSettingsDialog          inactive (PrivateGameSettingsController.h)
//     ...                                the money dialogs (core/LobbyLink.h), inactive
//     MyGamesDialog                      inactive (MyGamesDialogController.h)
//     TournamentDialog, TournamentDetailDialog   inactive (tournament/TournamentDialogController.h)
//
// Lifecycle:
//   OnEnable   wires the buttons (each plays BUTTON_CLICK, then InitDialog) and listens to the hub's
//              state. Back from a local game (offline mode on) with a reachable network, it switches
//              offline mode off and connects the hub (ServerManager, when there is one).
// Whenever the hub's state becomes Connected, the stored profile's user is connected (ConnectUser).
// The listeners end when the lobby is disabled.
#pragma once

#include <string_view>

#include "core/Enums.h"
#include "core/LobbyLink.h"
#include "core/ui/DialogController.h"
#include "engine/hub/HubConnection.h"
#include "engine/scene/App.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "lobby/MyGamesDialogController.h"
#include "lobby/OnlineGameSettingsController.h"
#include "lobby/PlayOfflineSettingsController.h"
#include "lobby/PlayVsComputerGameSettingsController.h"
#include "lobby/PrivateGameSettingsController.h"
#include "lobby/tournament/TournamentDialogController.h"

namespace ludo {

class PlaceholderLobby final : public ui::DialogController<PlaceholderLobby> {
 public:
  engine::Ref<engine::ui::Button> BtnPlayOnline;
  engine::Ref<engine::ui::Button> BtnTimer;
  engine::Ref<engine::ui::Button> BtnOneGoti;
  engine::Ref<engine::ui::Button> BtnPassAndPlay;
  engine::Ref<engine::ui::Button> BtnVsComputer;
  engine::Ref<engine::ui::Button> BtnPrivateTable;
  engine::Ref<engine::ui::Button> BtnWallet;
  engine::Ref<OnlineGameSettingsController> OnlineGameSettings;
  engine::Ref<PlayOfflineSettingsController> PlayOfflineSettings;
  engine::Ref<PlayVsComputerGameSettingsController> PlayVsComputerGameSettings;
  engine::Ref<PrivateGameSettingsController> PrivateGameSettings;
  MoneyOpeners money;
  engine::Ref<engine::ui::Button> BtnMyGames;
  engine::Ref<MyGamesDialogController> MyGamesDialog;
  engine::Ref<engine::ui::Button> BtnTournaments;
  engine::Ref<TournamentDialogController> TournamentDialog;

  static engine::App::ScreenBuilder Builder();

 private:
  void OnEnable() override;
  void OpenOnline(GameMode gameMode);
  void OpenPassAndPlay();
  void OpenVsComputer();
  void OpenPrivateTable();
  void OnHubConnected();
  void OnHubFailed(std::string_view message);
  void OnHubStateChanged(const engine::hub::HubConnection& connection, engine::hub::ConnectionState oldState,
                         engine::hub::ConnectionState newState);
  void OnDialogDisabled() override;

  engine::Subscription hubState_;
};

}  // namespace ludo
