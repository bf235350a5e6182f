// SPDX-License-Identifier: MIT
// dialog_window DIALOG FILE: opens "_Lobby" in a real window with the shared dialogs over it, opens one
// dialog with sample texts, runs 90 frames at 60 a second (the open animations end) and saves the last
// frame as a PNG. DIALOG is one of: info, confirmation, exit, update, loader, autoupdate, passandplay,
// vscomputer, waitpanel (the matchmaking panel of a two-player table: the own slot filled, the other
// spinning, the room's countdown running), privateroom (the private room's dialog and, below it, the ready
// button), lobby (no dialog). The last two write FILE.marks for screenshot_check --marks: "ink NAME" for
// each text, button and picture that must show something. Status 1 when the settings cannot be read, no
// window opens or the picture cannot be written; 2 for a wrong call.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/Settings.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"
#include "lobby/PlaceholderLobby.h"
#include "match/wait/ButtonReady.h"
#include "match/wait/PrivateRoomInfoDialogController.h"
#include "match/wait/SearchingPanelController.h"
#include "match/wait/SearchingPlayer.h"
#include "tests/window/Marks.h"

namespace {

using ludo::ApplicationDialogManager;

constexpr long kFrames = 90;

ApplicationDialogManager& Dialogs() {
  return *ApplicationDialogManager::Instance.Get();
}

engine::ui::RectTransform& LobbyCanvas(engine::App& app) {
  return *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
              ->GetComponent<engine::ui::RectTransform>();
}

// What the marks file lists, by the widgets' paths under the lobby's canvas.
std::vector<std::string>& Inked() {
  static std::vector<std::string> paths;
  return paths;
}

void OpenWaitPanel(engine::App& app) {
  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::ONLINE;
  table.MaxPlayer = 2;
  table.BetAmount = 10;
  ludo::SearchingPanelController& panel = ludo::BuildSearchingPanel(LobbyCanvas(app));
  panel.InitDialog(table);
  panel.OnJoinPlayer(0, "1", "Demo Player");
  panel.SetRoomTimer(75);
  const std::string two = "SearchingPanel/TwoPlayerPanel/";
  Inked() = {"SearchingPanel/TxtGameConfig", two + "TxtTimer",           two + "Slots/Slot0/Window",
             two + "Slots/Slot0/TxtName",    two + "Slots/Slot1/Window", two + "Slots/Slot1/TxtName",
             "SearchingPanel/ToggleSound"};
}

void OpenPrivateRoom(engine::App& app) {
  ludo::PrivateRoomInfoDialogController& dialog = ludo::BuildPrivateRoomInfoDialog(LobbyCanvas(app));
  // On the dialog's own root, which no layout group places.
  ludo::ButtonReady& ready =
      ludo::BuildButtonReady(*dialog.Owner().GetComponent<engine::ui::RectTransform>(), {0, -700});
  dialog.InitDialog({"PV4821", 30, "2", "CLASSIC"}, nullptr);
  ready.SetActive(true);
  const std::string panel = "PrivateRoomInfoDialog/MainPanel/";
  Inked() = {panel + "TxtTitle",
             panel + "TxtRoomCode",
             panel + "TxtGameMode",
             panel + "TxtTimer",
             panel + "Buttons/BtnBackToLobby",
             panel + "Buttons/BtnShare",
             "PrivateRoomInfoDialog/BtnReady"};
}

bool WriteMarks(engine::App& app, const std::string& file) {
  if (Inked().empty()) {
    return true;
  }
  std::ofstream out(file);
  for (const std::string& path : Inked()) {
    const engine::Object* widget = app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas/" + path);
    if (widget == nullptr) {
      std::fprintf(stderr, "no %s\n", path.c_str());
      return false;
    }
    marks::Mark(out, "ink " + path, *widget);
  }
  return static_cast<bool>(out);
}

ludo::PlaceholderLobby& Lobby(engine::App& app) {
  return *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
              ->GetComponent<ludo::PlaceholderLobby>();
}

const std::map<std::string, std::function<void(engine::App&)>>& Openers() {
  static const std::map<std::string, std::function<void(engine::App&)>> openers{
      {"lobby", [](engine::App&) {}},
      {"info",
       [](engine::App&) {
         Dialogs().ShowInfoDialog("Maintenance", "The game is down for maintenance. Please come back soon.",
                                  "OK", nullptr);
       }},
      {"confirmation",
       [](engine::App&) {
         Dialogs().ShowConfirmationDialog("Leave table", "Your stake stays on the table. Leave anyway?",
                                          "Leave", "Stay", nullptr, nullptr);
       }},
      {"exit", [](engine::App&) { Dialogs().ExitGameDialog.Get()->InitDialog(); }},
      {"update", [](engine::App&) { Dialogs().ShowUpdateDialog(ludo::UpdateModel{}, nullptr); }},
      {"loader", [](engine::App&) { Dialogs().ShowLoader("Connecting"); }},
      {"autoupdate",
       [](engine::App& app) {
         auto& canvas = *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
                             ->GetComponent<engine::ui::RectTransform>();
         ludo::BuildDialogAutoUpdate(canvas, "").InitDialog(ludo::UpdateModel{});
       }},
      {"passandplay", [](engine::App& app) { Lobby(app).PlayOfflineSettings.Get()->InitDialog(); }},
      {"vscomputer", [](engine::App& app) { Lobby(app).PlayVsComputerGameSettings.Get()->InitDialog(); }},
      {"waitpanel", OpenWaitPanel},
      {"privateroom", OpenPrivateRoom},
  };
  return openers;
}

bool Run(const ludo::Settings& settings, const std::function<void(engine::App&)>& open, const char* file) {
  engine::App app;
  ludo::RegisterScreens(app, settings);
  std::unique_ptr<engine::render::Window> window = engine::render::Window::Open();
  if (window == nullptr) {
    return false;
  }
  app.LoadScreen(ludo::Constant::SCENE_LOBBY);
  ludo::RunFrames(app, window.get(), [](long frame) { return frame < 1; });
  ludo::BuildSharedDialogs();
  open(app);
  ludo::RunFrames(app, window.get(), [](long frame) { return frame < kFrames; });
  return window->SaveScreenshot(file) && WriteMarks(app, std::string(file) + ".marks");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || Openers().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: dialog_window DIALOG FILE\n");
    return 2;
  }
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(std::nullopt);
  if (!settings) {
    return 1;
  }
  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  const bool ran = Run(*settings, Openers().at(argv[1]), argv[2]);
  engine::render::Pictures::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
