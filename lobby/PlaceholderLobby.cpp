// SPDX-License-Identifier: MIT
#include "lobby/PlaceholderLobby.h"

#include <optional>
#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/PlainScreen.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "net/ServerManager.h"

namespace ludo {

using engine::Ref;

engine::App::ScreenBuilder PlaceholderLobby::Builder() {
  return [](engine::App&) {
    ui::Column column =
        PlainScreen::Build(std::string(Constant::SCENE_LOBBY), PlainScreen::Shows::NameAndPlayer);
    engine::Object& canvas = column.Rect().Owner();
    // Inactive while it is wired, so that the lobby wakes with its fields set.
    canvas.SetActive(false);
    auto& lobby = canvas.AddComponent<PlaceholderLobby>();
    lobby.BtnPlayOnline = column.AddButton("BtnPlayOnline", "Play Online", ui::kTheme.wideButton);
    lobby.BtnTimer = column.AddButton("BtnTimer", "Timer", ui::kTheme.wideButton);
    lobby.BtnOneGoti = column.AddButton("BtnOneGoti", "1 Goti", ui::kTheme.wideButton);
    lobby.BtnPassAndPlay = column.AddButton("BtnPassAndPlay", "Pass and Play", ui::kTheme.wideButton);
    lobby.BtnVsComputer = column.AddButton("BtnVsComputer", "Vs Computer", ui::kTheme.wideButton);
    lobby.BtnPrivateTable = column.AddButton("BtnPrivateTable", "Private Table", ui::kTheme.wideButton);
    lobby.BtnWallet = column.AddButton("BtnWallet", "Wallet", ui::kTheme.wideButton);
    lobby.OnlineGameSettings =
        Ref<OnlineGameSettingsController>(&BuildOnlineGameSettingsDialog(column.Rect()));
    lobby.PlayOfflineSettings =
        Ref<PlayOfflineSettingsController>(&BuildPlayOfflineSettingsDialog(column.Rect()));
    lobby.PlayVsComputerGameSettings =
        Ref<PlayVsComputerGameSettingsController>(&BuildPlayVsComputerGameSettingsDialog(column.Rect()));
    lobby.PrivateGameSettings =
        Ref<PrivateGameSettingsController>(&BuildPrivateGameSettingsDialog(column.Rect()));
    if (LobbyLink::BuildMoneyDialogs) {
      lobby.money = LobbyLink::BuildMoneyDialogs(column.Rect());
      if (lobby.money.OpenShop) {
        lobby.OnlineGameSettings.Get()->onOpenShop = lobby.money.OpenShop;
        lobby.PrivateGameSettings.Get()->onOpenShop = lobby.money.OpenShop;
      }
    }
    lobby.BtnMyGames = column.AddButton("BtnMyGames", "My Games", ui::kTheme.wideButton);
    lobby.MyGamesDialog = Ref<MyGamesDialogController>(&BuildMyGamesDialog(column.Rect()));
    lobby.BtnTournaments = column.AddButton("BtnTournaments", "Tournaments", ui::kTheme.wideButton);
    lobby.TournamentDialog = Ref<TournamentDialogController>(&BuildTournamentDialog(column.Rect()));
    canvas.SetActive(true);
  };
}

void PlaceholderLobby::OnEnable() {
  Listen(BtnPlayOnline, [this] { OpenOnline(GameMode::CLASSIC); });
  Listen(BtnTimer, [this] { OpenOnline(GameMode::CLASSICFIXTIME); });
  Listen(BtnOneGoti, [this] { OpenOnline(GameMode::TWOGOTI); });
  Listen(BtnPassAndPlay, &PlaceholderLobby::OpenPassAndPlay);
  Listen(BtnVsComputer, &PlaceholderLobby::OpenVsComputer);
  Listen(BtnPrivateTable, &PlaceholderLobby::OpenPrivateTable);
  Listen(BtnWallet, [this] {
    PlayButtonClick();
    RunAction(money.OpenWallet);
  });
  Listen(BtnMyGames, [this] {
    PlayButtonClick();
    if (MyGamesDialogController* dialog = MyGamesDialog.Get()) {
      dialog->InitDialog();
    }
  });
  Listen(BtnTournaments, [this] {
    PlayButtonClick();
    if (TournamentDialogController* dialog = TournamentDialog.Get()) {
      dialog->InitDialog();
    }
  });
  hubState_ = SignalRConnection::ConnectionStateChanged.Subscribe(
      engine::BindWeak(this, &PlaceholderLobby::OnHubStateChanged));
  if (!ApplicationManager::IsOfflineMode() || !ApplicationManager::GetInternetStatus()) {
    return;
  }
  ApplicationManager::SetOfflineMode(false);
  if (ServerManager* server = ServerManager::Instance.Get()) {
    server->Connect(engine::BindWeak(this, &PlaceholderLobby::OnHubConnected),
                    engine::BindWeak(this, &PlaceholderLobby::OnHubFailed));
  }
}

void PlaceholderLobby::OpenOnline(GameMode gameMode) {
  PlayButtonClick();
  if (OnlineGameSettingsController* dialog = OnlineGameSettings.Get()) {
    dialog->InitDialog(PlayersCount::TWO, gameMode);
  }
}

void PlaceholderLobby::OpenPassAndPlay() {
  PlayButtonClick();
  if (PlayOfflineSettingsController* dialog = PlayOfflineSettings.Get()) {
    dialog->InitDialog();
  }
}

void PlaceholderLobby::OpenVsComputer() {
  PlayButtonClick();
  if (PlayVsComputerGameSettingsController* dialog = PlayVsComputerGameSettings.Get()) {
    dialog->InitDialog();
  }
}

void PlaceholderLobby::OpenPrivateTable() {
  PlayButtonClick();
  if (PrivateGameSettingsController* dialog = PrivateGameSettings.Get()) {
    dialog->InitDialog();
  }
}

void PlaceholderLobby::OnDialogDisabled() {
  hubState_.Unsubscribe();
}

void PlaceholderLobby::OnHubConnected() {
  // The user connect follows from the state change to Connected.
  dialogs::HideLoader();
}

void PlaceholderLobby::OnHubStateChanged(const engine::hub::HubConnection& /*connection*/,
                                         engine::hub::ConnectionState /*oldState*/,
                                         engine::hub::ConnectionState newState) {
  // A connection the server has forgotten (an outage past its disconnect timeout) knows no user: every
  // connection that comes up connects the signed-in one again.
  ServerManager* server = ServerManager::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  if (newState != engine::hub::ConnectionState::Connected || server == nullptr || !profile) {
    return;
  }
  server->ConnectUser(
      profile->UserId.value_or(""), [] {}, [] { engine::LogWarning("Lobby: the user connect failed"); });
}

void PlaceholderLobby::OnHubFailed(std::string_view message) {
  dialogs::HideLoader();
  engine::LogWarning("Lobby: no hub connection after a local game: " + std::string(message));
}

}  // namespace ludo
