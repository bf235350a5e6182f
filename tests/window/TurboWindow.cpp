// SPDX-License-Identifier: MIT
// turbo_window [--full] FILE: opens "_Game" in a real window on a two-seat TURBO table (the guest at seat 0
// against a second player), hands it the guest's list of twelve numbers (one played, two skipped, the
// fourth the current turn's) and nine moves left, and saves the last frame as a PNG. With --full the guest
// taps "View All" first, so the full panel shows instead of the normal one.
//
// Beside the picture, FILE.marks lists, in pixels from the picture's bottom left ("x y width height"):
// "shown NAME" for the panel on screen and "hidden NAME" for the other, "number STATE" for each number the
// shown panel draws (active, blinking, played or skipped), and "ink NAME" for each caption and number
// that must show something. Status 1 when the settings cannot be read, no window opens or a file cannot be
// written.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "engine/json/Codec.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/LGameController.h"
#include "match/turbo/TurboNumberItem.h"
#include "match/turbo/TurboNumbersListController.h"
#include "tests/window/GameWindow.h"
#include "tests/window/Marks.h"
#include "tests/window/WindowTap.h"

namespace {

using ludo::window::Mark;
using ludo::window::OnScreen;
using ludo::window::Tap;

// The seats come after 0.2 s; the local start's first turn would come 3.5 s after that.
constexpr long kListFrame = 30;
constexpr long kTapFrame = 60;
constexpr long kFrames = 120;

ludo::LPlayerData Seat(int pos, std::string userId, std::string name) {
  ludo::LPlayerData seat;
  seat.Pos = pos;
  seat.UserId = std::move(userId);
  seat.Name = std::move(name);
  seat.PicUrl = pos == 0 ? "1" : "4";
  seat.state = ludo::PlayerState::ACTIVE;
  return seat;
}

void StoreGame() {
  ludo::UserProfileModel profile;
  profile.UserId = "1";
  profile.UName = "Guest";
  ludo::PreferenceManager::SetUserProfile(engine::json::Write(profile));
  ludo::TableInfoModel table;
  table.gameType = ludo::GameType::COMPUTER;
  table.gameMode = ludo::GameMode::TURBO;
  table.MaxPlayer = 2;
  table.pinColor = ludo::PinColor::red;
  ludo::PreferenceManager::SetTableInfo(engine::json::Write(table));
  ludo::PreferenceManager::SetPlayersGameData(
      engine::json::Write(std::vector<ludo::LPlayerData>{Seat(0, "1", "You"), Seat(2, "2", "Asha")}));
}

// The match as the server would drive it: the list, the turn of its fourth number, one more skipped.
void PlayTurbo() {
  ludo::LGameController* match = ludo::LGameController::Instance.Get();
  if (match == nullptr) {
    std::fprintf(stderr, "no match to play\n");
    return;
  }
  match->tableInfo.gameType = ludo::GameType::ONLINE;
  ludo::DiceNumbersDataModel list;
  list.UserId = "1";
  const int numbers[] = {3, 5, 2, 6, 1, 4, 6, 2, 5, 3, 1, 4};
  for (int index = 0; index < 12; ++index) {
    list.Numbers.push_back({index, index != 0 && index != 2, index == 2, numbers[index]});
  }
  match->SetTurboDiceNumbers(list);
  match->SetMoveLeft(9);
  ludo::TurboTurnDataModel turn;
  turn.UserId = "1";
  turn.TableActionTime = 15;
  turn.ActionTime = 15;
  turn.Index = 3;
  turn.DiceNumber = 6;
  match->SetPlayerTurboTurn(turn);
  match->SetTurboSkipedNumbers({1});
}

std::string StateOf(const ludo::TurboNumberItem& item) {
  if (item.IsBlinking()) {
    return "blinking";
  }
  if (const engine::Object* skipped = item.SkipedPanel.Get(); skipped != nullptr && skipped->ActiveSelf()) {
    return "skipped";
  }
  return item.txtValue.Get()->color.a < 1 ? "played" : "active";
}

bool WriteMarks(const engine::App& app, bool full, const std::string& file) {
  const ludo::LGameController* match = ludo::LGameController::Instance.Get();
  if (match == nullptr) {
    return false;
  }
  const ludo::TurboNumbersListController& shown =
      *(full ? match->NumberPanelFull : match->NumberPanelNormal).Get();
  const ludo::TurboNumbersListController& hidden =
      *(full ? match->NumberPanelNormal : match->NumberPanelFull).Get();
  std::ofstream out(file);
  Mark(out, "shown " + shown.Owner().Name(), shown.Owner());
  Mark(out, "hidden " + hidden.Owner().Name(), hidden.Owner());
  const engine::Rect grid = OnScreen(*shown.Owner().Find("Numbers"));
  for (const engine::Ref<ludo::TurboNumberItem>& ref : shown.Numbers) {
    const ludo::TurboNumberItem& item = *ref.Get();
    const engine::Rect place = OnScreen(item.Owner());
    // Numbers past the grid's end are clipped away: nothing to see there.
    if (place.x + place.width > grid.x + grid.width + 1) {
      continue;
    }
    Mark(out, "number " + StateOf(item), item.Owner());
    Mark(out, "ink " + item.Owner().Name(), *item.txtValue.Get()->Owner().Parent());
  }
  Mark(out, "ink " + shown.Owner().Name() + "/BtnViewAll", shown.BtnViewAll.Get()->Owner());
  if (const engine::Object* title = shown.Owner().Find("TxtTitle")) {
    Mark(out, "ink " + shown.Owner().Name() + "/TxtTitle", *title);
  }
  if (!full) {
    Mark(out, "ink MoveLeftPanel", *match->MoveLeftPanel.Get());
    Mark(out, "ink TurboHandIcon", *app.Find("GameCanvas/Player0/TurboHandIcon"));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view option = argc == 3 ? argv[1] : "";
  if (argc < 2 || argc > 3 || (argc == 3 && option != "--full")) {
    std::fprintf(stderr, "usage: turbo_window [--full] FILE\n");
    return 2;
  }
  const bool full = option == "--full";
  return ludo::window::RunGameWindow(
      argv[argc - 1], [] { StoreGame(); },
      [full](engine::App& app, long frame) {
        if (frame == kListFrame) {
          PlayTurbo();
        }
        if (frame == kTapFrame && full) {
          Tap(app, "GameCanvas/NumberPanelNormal/BtnViewAll");
        }
        return frame < kFrames;
      },
      [full](const engine::App& app, const std::string& file) { return WriteMarks(app, full, file); });
}
