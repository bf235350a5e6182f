// SPDX-License-Identifier: MIT
// dialog_window DIALOG FILE: opens "_Lobby" in a real window with the shared dialogs over it, opens one
// dialog with sample texts, runs 90 frames at 60 a second (the open animations end) and saves the last
// frame as a PNG. DIALOG is one of: info, confirmation, exit, update, loader, autoupdate, passandplay,
// vscomputer, browser (the web page panel), stakes (the online stake dialog with the stand-in's classic
// stakes as rows), lobby (no dialog). Beside the picture, FILE.marks lists the stake rows shown, "row
// active|normal x y width height" (Marks.h). Status 1 when the settings cannot be read, no window opens or a
// file cannot be written; 2 for a wrong call.
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/Constant.h"
#include "core/Settings.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/outbound/BrowserController.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "engine/device/UrlOpener.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"
#include "engine/testing/RecordingUrlOpener.h"
#include "lobby/PlaceholderLobby.h"
#include "tests/window/Marks.h"

namespace {

using ludo::ApplicationDialogManager;

constexpr long kFrames = 90;

ApplicationDialogManager& Dialogs() {
  return *ApplicationDialogManager::Instance.Get();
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
      {"browser",
       [](engine::App& app) {
         // The page itself would go to the system browser: here it goes nowhere.
         engine::device::UrlOpener::Install(std::make_unique<engine::testing::RecordingUrlOpener>());
         auto& canvas = *app.Find(std::string(ludo::Constant::SCENE_LOBBY) + "Canvas")
                             ->GetComponent<engine::ui::RectTransform>();
         ludo::BuildBrowserPanel(canvas).LoadPage("http://127.0.0.1:5081/rules", "Game Rules");
       }},
      {"stakes",
       [](engine::App& app) {
         ludo::OnlineGameSettingsController& dialog = *Lobby(app).OnlineGameSettings.Get();
         dialog.InitDialog(ludo::PlayersCount::TWO, ludo::GameMode::CLASSIC);
         const auto bet = [](const char* id, double stake, double prize, const char* players) {
           ludo::OnlineGameBetResModel row;
           row.BetId = id;
           row.BetAmt = stake;
           row.WinAmt = prize;
           row.OnlinePlayer = players;
           return row;
         };
         dialog.OnResponseGetOnlineGameBetlist({bet("11", 25, 45, "11"), bet("12", 10, 18, "24"),
                                                bet("13", 0, 2, "40"), bet("14", 10, 17.5, "0"),
                                                bet("15", 500, 900, "2"), bet("16", 1000, 1800, "0")});
       }},
  };
  return openers;
}

// The stake rows shown, lit or plain by their players.
bool WriteMarks(engine::App& app, const std::string& file) {
  std::ofstream out(file);
  if (const ludo::OnlineGameSettingsController* stakes = Lobby(app).OnlineGameSettings.Get();
      stakes != nullptr && stakes->Owner().ActiveInHierarchy()) {
    for (const engine::Ref<ludo::ItemBet>& row : stakes->itemList->Shown()) {
      const ludo::ItemBet& item = *row.Get();
      const bool lit = item.Image.Get()->color == item.ActiveColor;
      ludo::window::Mark(out, lit ? "row active" : "row normal", item.Owner());
    }
  }
  return static_cast<bool>(out);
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
