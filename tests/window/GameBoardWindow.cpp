// SPDX-License-Identifier: MIT
// game_board_window [--two-seats | --landscape] FILE: opens the stored state (LUDO_DATA_DIR, as the program
// does), stores an offline game against the computer and opens "_Game" straight away in a real window, runs
// it at 60 frames a second and saves the last frame as a PNG.
//
//   (default)     four seats (the guest in yellow at seat 0, three bots after it), a match in progress: the
//                 pawns in the yards, on the track, stacked, on their home columns and in the win boxes.
//                 Once the guest's turn has come the program taps the guest's dice, so the picture shows the
//                 rolled face and the rings of the pawns the guest may choose.
//   --two-seats   the guest against one bot, seats 0 and 2: the other two corners are played by no one.
//   --landscape   the four seats in a landscape window (960 x 540).
//   --social      the four seats with the options an online table shows (help, auto roll, chat, the
//                 even/odd power-up with three left) and two chat bubbles, one a peer's line with tags.
//
// Beside the picture, FILE.marks lists where things stand in it, one a line, in pixels from the picture's
// bottom left ("x y width height"): "pawn COLOUR" for each pawn shown, "ring" for each turning ring, "dice"
// for the guest's dice, "yard COLOUR used|empty" for the white middle of each yard and "plain" for the
// places on the seat cards where nothing is to be drawn; --social lists "ink NAME" for each option and
// bubble instead. Status 1 when the settings cannot be read, no
// window opens or a file cannot be written.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "match/LGameController.h"
#include "match/board/HomePanel.h"
#include "match/board/Pawn.h"
#include "tests/window/ComputerGame.h"
#include "tests/window/Marks.h"
#include "tests/window/WindowTap.h"

namespace {

using ludo::window::Mark;
using ludo::window::Tap;

enum class Scene { FourSeats, TwoSeats, Landscape, Social };

// The seats come after 0.2 s, the first turn (the guest's) 3.5 s after that.
constexpr long kTapFrame = 250;
constexpr long kFrames = 300;
constexpr std::array<const char*, 4> kColourNames{"red", "green", "yellow", "blue"};

// Path indexes of each seat's four pawns, in the four-seat match. The guest's pawns 1 and 2 stand on
// plain white squares and move with any roll; red's 1 and 2 share a square.
constexpr std::array<std::array<int, 4>, 4> kPawnsInPlay{{
    {-1, 4, 17, 56},   // the guest, yellow
    {-1, -1, 53, 56},  // blue
    {-1, 35, 35, -1},  // red
    {-1, 54, 56, 56},  // green
}};

ludo::LPlayerData Seat(int pos, bool inPlay) {
  ludo::LPlayerData seat = ludo::window::GuestOrComputer(pos);
  if (inPlay) {
    // A match in progress: the seats come active with their pawns placed.
    seat.state = ludo::PlayerState::ACTIVE;
    seat.PawnData.clear();
    for (int id = 0; id < 4; ++id) {
      seat.PawnData.push_back(
          {id, kPawnsInPlay[static_cast<std::size_t>(pos)][static_cast<std::size_t>(id)]});
    }
  }
  return seat;
}

// The records the lobby's local set-up stores before it opens the match.
void StoreGame(Scene scene) {
  ludo::UserProfileModel profile;
  profile.UserId = "1";
  profile.UName = "Guest";
  ludo::PreferenceManager::SetUserProfile(engine::json::Write(profile));

  const bool twoSeats = scene == Scene::TwoSeats;
  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::COMPUTER;
  table.gameMode = ludo::GameMode::CLASSIC;
  table.MaxPlayer = twoSeats ? 2 : 4;
  table.pinColor = ludo::PinColor::yellow;
  ludo::PreferenceManager::SetTableInfo(engine::json::Write(table));

  std::vector<ludo::LPlayerData> seats;
  for (const int pos : twoSeats ? std::vector<int>{0, 2} : std::vector<int>{0, 1, 2, 3}) {
    seats.push_back(Seat(pos, scene == Scene::FourSeats || scene == Scene::Social));
  }
  ludo::PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
}

// What an online table shows besides the board: its options and two players' chat.
void ShowSocial() {
  ludo::LGameController& match = *ludo::LGameController::Instance.Get();
  match.tableInfo.gameType = ludo::GameType::ONLINE;
  match.tableInfo.IsEvenOddEnable = true;
  match.tableInfo.IsEnableAutoDiceRoll = true;
  match.ShowSocialOptions();
  match.SetEvenOddStatus(3);
  match.SetGameHandId({"HND-51207"});
  match.GetHomePanel(0)->SetChatMessage("Good luck!");
  match.GetHomePanel(2)->SetChatMessage("<size=300>gg</size> see you at the top");
}

const std::vector<std::string> kSocialInk{
    "GameCanvas/OptionsTop/HelpPlace/BtnHelp",  "GameCanvas/OptionsTop/AutoRollPlace/toggleAutoDiceRoll",
    "GameCanvas/OptionsTop/ChatPlace/BtnChat",  "GameCanvas/EvenOddPanel/BtnEvenOdd",
    "GameCanvas/EvenOddPanel/toggleEven",       "GameCanvas/EvenOddPanel/toggleOdd",
    "GameCanvas/EvenOddPanel/txtEvenOddStatus", "GameCanvas/TxtHandId"};

bool WriteSocialMarks(const engine::App& app, const std::string& file) {
  std::ofstream out(file);
  for (const std::string& path : kSocialInk) {
    const engine::Object* widget = app.Find(path);
    if (widget == nullptr || !widget->ActiveInHierarchy()) {
      std::fprintf(stderr, "no %s\n", path.c_str());
      return false;
    }
    Mark(out, "ink " + path, *widget);
  }
  const engine::Object* bubbles = app.Find("GameCanvas/ChatLayer");
  for (std::size_t index = 0; bubbles != nullptr && index < bubbles->ChildCount(); ++index) {
    Mark(out, "ink bubble" + std::to_string(index), bubbles->Child(index));
  }
  return static_cast<bool>(out);
}

bool WriteMarks(const engine::App& app, const std::string& file) {
  std::ofstream out(file);
  for (int corner = 0; corner < 4; ++corner) {
    // Corner k of a yellow table has colour (yellow + k) % 4 in board order; its seat's pawns are named
    // after the corner.
    const std::string name = kColourNames[static_cast<std::size_t>(corner + 2) % kColourNames.size()];
    bool used = false;
    for (int id = 0; id < 4; ++id) {
      const engine::Object* pawn =
          app.Find("GameCanvas/Board/Pawn" + std::to_string(corner) + "_" + std::to_string(id));
      if (pawn == nullptr || !pawn->ActiveInHierarchy()) {
        continue;
      }
      used = true;
      Mark(out, "pawn " + name, *pawn);
      if (const engine::Object* ring = pawn->Find("ImgActiveRing");
          ring != nullptr && ring->ActiveInHierarchy()) {
        Mark(out, "ring", *ring);
      }
    }
    if (const engine::Object* middle =
            app.Find("GameCanvas/Board/Home" + std::to_string(corner) + "/Middle")) {
      Mark(out, "yard " + name + (used ? " used" : " empty"), *middle);
    }
  }
  if (const engine::Object* dice = app.Find("GameCanvas/Player0/DicePanel/Dice")) {
    Mark(out, "dice", *dice);
  }
  for (int seat = 0; seat < 4; ++seat) {
    const engine::Object* card = app.Find("GameCanvas/Player" + std::to_string(seat) + "/ProfilePanel");
    if (card == nullptr || !card->ActiveInHierarchy()) {
      continue;
    }
    // Where the coins were: a local game stakes none.
    if (const engine::Object* chips = card->Find("Chips")) {
      Mark(out, "plain", *chips);
    }
  }
  return static_cast<bool>(out);
}

bool Run(const ludo::Settings& settings, Scene scene, const std::string& screenshot) {
  engine::App app;
  ludo::RegisterScreens(app, settings);
  engine::render::WindowSettings window;
  if (scene == Scene::Landscape) {
    std::swap(window.width, window.height);
  }
  std::unique_ptr<engine::render::Window> open = engine::render::Window::Open(window);
  if (open == nullptr) {
    return false;
  }
  ludo::ApplicationManager::SetOfflineMode(true);
  app.LoadScreen(ludo::Constant::SCENE_GAME);
  ludo::RunFrames(app, open.get(), [&](long frame) {
    if (frame == kTapFrame && scene == Scene::FourSeats) {
      Tap(app, "GameCanvas/Player0/DicePanel/Dice");
    }
    if (frame == kTapFrame && scene == Scene::Social) {
      ShowSocial();
    }
    return frame < kFrames;
  });
  return open->SaveScreenshot(screenshot) &&
         (scene == Scene::Social ? WriteSocialMarks(app, screenshot + ".marks")
                                 : WriteMarks(app, screenshot + ".marks"));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view option = argc == 3 ? argv[1] : "";
  if (argc < 2 || argc > 3 ||
      (argc == 3 && option != "--two-seats" && option != "--landscape" && option != "--social")) {
    std::fprintf(stderr, "usage: game_board_window [--two-seats | --landscape | --social] FILE\n");
    return 2;
  }
  const Scene scene = option == "--two-seats"   ? Scene::TwoSeats
                      : option == "--landscape" ? Scene::Landscape
                      : option == "--social"    ? Scene::Social
                                                : Scene::FourSeats;
  const std::optional<ludo::Settings> settings = ludo::LoadSettings(std::nullopt);
  if (!settings) {
    return 1;
  }
  engine::storage::Storage::Open(engine::storage::DataFolders::FromEnvironment());
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  StoreGame(scene);
  const bool ran = Run(*settings, scene, argv[argc - 1]);
  engine::render::Pictures::Reset();
  engine::storage::Storage::Close();
  return ran ? 0 : 1;
}
