// SPDX-License-Identifier: MIT
#include "lobby/PlaceholderLobby.h"

#include <optional>
#include <string>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/dialogs/DialogWidgets.h"
#include "core/startup/PlainScreen.h"
#include "engine/base/Log.h"
#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "net/ServerManager.h"

namespace ludo {

using engine::Ref;

engine::App::ScreenBuilder PlaceholderLobby::Builder() {
  return [plain = PlainScreen::Builder(std::string(Constant::SCENE_LOBBY),
                                       PlainScreen::Shows::NameAndPlayer)](engine::App& app) {
    plain(app);
    engine::Object* canvasObject = app.Find(std::string(Constant::SCENE_LOBBY) + "Canvas");
    ENGINE_VERIFY(canvasObject != nullptr);
    auto& canvas = *canvasObject->GetComponent<engine::ui::RectTransform>();
    // Inactive while it is wired, so that the lobby wakes with its fields set.
    canvasObject->SetActive(false);
    auto& lobby = canvasObject->AddComponent<PlaceholderLobby>();
    lobby.BtnPassAndPlay = Ref<engine::ui::Button>(
        &AddCaptionButton(canvas, "BtnPassAndPlay", "Pass and Play", {0, -300}, {520, 130}));
    lobby.BtnVsComputer = Ref<engine::ui::Button>(
        &AddCaptionButton(canvas, "BtnVsComputer", "Vs Computer", {0, -480}, {520, 130}));
    lobby.PlayOfflineSettings = Ref<PlayOfflineSettingsController>(&BuildPlayOfflineSettingsDialog(canvas));
    lobby.PlayVsComputerGameSettings =
        Ref<PlayVsComputerGameSettingsController>(&BuildPlayVsComputerGameSettingsDialog(canvas));
    canvasObject->SetActive(true);
  };
}

void PlaceholderLobby::OnEnable() {
  passAndPlay_ = ListenToClicks(BtnPassAndPlay, this, &PlaceholderLobby::OpenPassAndPlay);
  vsComputer_ = ListenToClicks(BtnVsComputer, this, &PlaceholderLobby::OpenVsComputer);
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

void PlaceholderLobby::OnDisable() {
  passAndPlay_.Unsubscribe();
  vsComputer_.Unsubscribe();
  hubState_.Unsubscribe();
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
