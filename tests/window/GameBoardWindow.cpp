// SPDX-License-Identifier: MIT
// game_board_window FILE: opens the stored state (LUDO_DATA_DIR, as the program does), stores an offline
// four-player game against the computer (the guest in yellow at seat 0, three bots after it), opens "_Game"
// straight away in a real window, runs 150 frames at 60 a second and saves the last one as a PNG.
// Status 1 when the settings cannot be read, no window opens or the picture cannot be written.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Screens.h"
#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/Settings.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "engine/json/Codec.h"
#include "engine/render/SdlPictures.h"
#include "engine/render/Window.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"

namespace {

constexpr long kFrames = 150;  // the seats come after 0.2 s, their start animation after that

// The records the lobby's local set-up stores before it opens the match.
void StoreFourPlayerGame() {
  ludo::UserProfileModel profile;
  profile.UserId = "1";
  profile.UName = "Guest";
  ludo::PreferenceManager::SetUserProfile(engine::json::Write(profile));

  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::COMPUTER;
  table.gameMode = ludo::GameMode::CLASSIC;
  table.MaxPlayer = 4;
  table.pinColor = ludo::PinColor::yellow;
  ludo::PreferenceManager::SetTableInfo(engine::json::Write(table));

  std::vector<ludo::LPlayerData> seats(4);
  for (int pos = 0; pos < 4; ++pos) {
    ludo::LPlayerData& seat = seats[static_cast<std::size_t>(pos)];
    seat.Pos = pos;
    if (pos == 0) {
      seat.UserId = "1";
      seat.Name = "You";
      seat.PicUrl = "1";
    } else {
      seat.UserId = "comp_" + std::to_string(pos);
      seat.Name = "Computer " + std::to_string(pos);
      seat.PicUrl = "comp_" + std::to_string(pos);
      seat.IsBot = true;
    }
  }
  ludo::PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
}

bool Run(const ludo::Settings& settings, const char* screenshot) {
  engine::App app;
  ludo::RegisterScreens(app, settings);
  std::unique_ptr<engine::render::Window> window = engine::render::Window::Open();
  if (window == nullptr) {
    return false;
  }
  ludo::ApplicationManager::SetOfflineMode(true);
  app.LoadScreen(ludo::Constant::SCENE_GAME);
  ludo::RunFrames(app, window.get(), [](long frame) { return frame < kFrames; });
  return window->SaveScreenshot(screenshot);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: game_board_window FILE\n");
    return 2;
  }
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(std::nullopt);
  if (!settings) {
    return 1;
  }
  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  StoreFourPlayerGame();
  const bool ran = Run(*settings, argv[1]);
  engine::render::Pictures::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
