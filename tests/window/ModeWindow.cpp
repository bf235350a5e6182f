// SPDX-License-Identifier: MIT
// mode_window MODE FILE: opens "_Game" on a stored game against the computer in a real window, shows what
// a Timer or tournament match adds to it, runs at 60 frames a second and saves the last frame as a PNG.
//
//   timer       the guest against a bot with points on both home panels; the server's clock is started
//               with 61 s left, so the picture shows it just under a minute with the warning banner up
//   gameover    the same Timer match a moment after the server's "Game Over"
//   tournament  the guest alone, with the tournament's prize pool, moves left, score and high score
//   tournywin   the same, ended: the own seat stood up and the result dialog over the board
//
// Beside the picture, FILE.marks lists "ink PATH" for each widget of the mode that must show something
// (Marks.h), for screenshot_check --marks. Status 1 when the settings cannot be read, no window opens or
// a file cannot be written; 2 for a wrong call.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "match/LGameController.h"
#include "tests/window/ComputerGame.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Marks.h"

namespace {

using namespace std::chrono_literals;

// The seats come after 0.2 s; the mode's state is applied once they stand.
constexpr long kModeFrame = 30;
constexpr long kEndFrame = 40;
// The banner has popped and is on its way up; the words of "Game Over" have slid in; the dialog has
// popped open.
constexpr long kFrames = 80;

enum class Mode { Timer, GameOver, Tournament, TournyWin };

ludo::LPlayerData Seat(int pos) {
  ludo::LPlayerData seat = ludo::window::GuestOrComputer(pos);
  seat.state = ludo::PlayerState::ACTIVE;
  return seat;
}

void StoreGame(Mode mode) {
  ludo::UserProfileModel profile;
  profile.UserId = "1";
  profile.UName = "Guest";
  ludo::PreferenceManager::SetUserProfile(engine::json::Write(profile));
  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::COMPUTER;
  // A tournament's own server is out of reach here: its panels are laid on a local table below.
  const bool timer = mode == Mode::Timer || mode == Mode::GameOver;
  table.gameMode = timer ? ludo::GameMode::CLASSICFIXTIME : ludo::GameMode::CLASSIC;
  table.MaxPlayer = 2;
  table.pinColor = ludo::PinColor::red;
  ludo::PreferenceManager::SetTableInfo(engine::json::Write(table));
  std::vector<ludo::LPlayerData> seats{Seat(0)};
  if (timer) {
    seats.push_back(Seat(2));
  }
  ludo::PreferenceManager::SetPlayersGameData(engine::json::Write(seats));
}

ludo::PlayerPointsDataModel Points(std::string userId, int points) {
  ludo::PlayerPointsDataModel entry;
  entry.UserId = std::move(userId);
  entry.Points = points;
  return entry;
}

void ShowTimer(ludo::LGameController& match) {
  match.SetPlayerScore({Points("1", 12), Points("comp_2", 7)});
  ludo::GameTimerModel clock;
  clock.UtcTime.value = std::chrono::sys_days{std::chrono::year{2026} / 12 / 27};
  clock.EndUtcTime.value = clock.UtcTime.value + 61s;
  match.SetTimer(clock);
}

void ShowTournament(ludo::LGameController& match) {
  ludo::TableInfoModel table = match.tableInfo;
  table.gameMode = ludo::GameMode::TOURNAMENT;
  table.WinAmount = 25000;
  match.TournyDefaultInit();
  match.SetTableStructure(table);
  match.SetTournyTotalMove(19);
  match.SetPlayerScore({Points("1", 15)});
  ludo::TournyTopPlayerInfo top;
  top.Name = "Ravi Shankar Prasad";
  top.PicUrl = "3";
  top.Score = 90;
  match.SetHighScorePlayerInfo(top);
}

std::vector<std::string> Inked(Mode mode) {
  switch (mode) {
    case Mode::Timer:
      return {"TimerPanel", "TimerPanel/TxtTimer", "TimerEffect", "TimerEffect/TxtTimerEffect"};
    case Mode::GameOver:
      return {"TimerPanel/TxtTimer", "GameOverPanel", "GameOverPanel/Game", "GameOverPanel/Over"};
    case Mode::Tournament:
      return {"TournyPrizePoolPanel/TxtPrizePoolLabel",
              "TournyPrizePoolPanel/TxtTournyPrizePool",
              "TournyPrizePoolPanel/ImgPrize",
              "TournyTotalMovePanel/TxtMovesLabel",
              "TournyTotalMovePanel/txtTournyTotalMove",
              "TournyTotalMovePanel/TxtScoreLabel",
              "TournyTotalMovePanel/txtTournyPlayerScore",
              "TournyNewHighScorePanel/txtTournyHightScoreName",
              "TournyNewHighScorePanel/txtTournyHightScore",
              "TournyNewHighScorePanel/ImgTournyHightScoreUserImage"};
    case Mode::TournyWin: {
      const std::string panel = "TournyWinDialog/MainPanel/";
      return {panel + "TxtTitle",     panel + "ImgTrophy",           panel + "TxtYourScoreLabel",
              panel + "txtYourScore", panel + "TxtTopScoreLabel",    panel + "txtTopScore",
              panel + "txtEntryLeft", panel + "btnBackToLeaderboard"};
    }
  }
  return {};
}

bool WriteMarks(const engine::App& app, Mode mode, const std::string& file) {
  std::ofstream out(file);
  for (const std::string& path : Inked(mode)) {
    const engine::Object* widget = app.Find("GameCanvas/" + path);
    if (widget == nullptr || !widget->ActiveInHierarchy()) {
      std::fprintf(stderr, "not shown: %s\n", path.c_str());
      return false;
    }
    ludo::window::Mark(out, "ink " + path, *widget);
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  static const std::map<std::string, Mode> kModes{{"timer", Mode::Timer},
                                                  {"gameover", Mode::GameOver},
                                                  {"tournament", Mode::Tournament},
                                                  {"tournywin", Mode::TournyWin}};
  if (argc != 3 || kModes.count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: mode_window timer|gameover|tournament|tournywin FILE\n");
    return 2;
  }
  const Mode mode = kModes.at(argv[1]);
  return ludo::window::RunGameWindow(
      argv[2], [mode] { StoreGame(mode); },
      [mode](engine::App&, long frame) {
        ludo::LGameController* match = ludo::LGameController::Instance.Get();
        if (match != nullptr && frame == kModeFrame) {
          mode == Mode::Timer || mode == Mode::GameOver ? ShowTimer(*match) : ShowTournament(*match);
        }
        if (match != nullptr && frame == kEndFrame && mode == Mode::GameOver) {
          match->ShowGameOver();
        }
        if (match != nullptr && frame == kEndFrame && mode == Mode::TournyWin) {
          match->SetGameEndData({90, 15, 2});
        }
        return frame < kFrames;
      },
      [mode](const engine::App& app, const std::string& file) { return WriteMarks(app, mode, file); });
}
