// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/startup/Versions.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/LBaseGameController.h"
#include "tests/net/ServerManagerFixture.h"

namespace ludo {
namespace {

// Checks what the base controller does by itself, using a subclass that adds nothing: turning the
// board for a colour, writing the version line, hiding the loader at the start, and logging
// operations it leaves to a concrete match. The fixture starts the server manager first and then
// adds the controller to a fresh object. The controller also publishes itself through a shared
// Instance, which is empty once its object is inactive.
class PlainMatch final : public LBaseGameController {};

class MatchControllerBaseTest : public testing::ServerManagerTest {
 protected:
  MatchControllerBaseTest() {
    Start();
    match_ = &engine::Object::Create("GameController").AddComponent<PlainMatch>();
  }
  // The wall clock override is static, so a time pinned by one test would otherwise carry over
  // into the next.
  ~MatchControllerBaseTest() override { engine::WallClock::SetForTesting(std::nullopt); }

  PlainMatch* match_ = nullptr;
};

TEST_F(MatchControllerBaseTest, TheBoardTurnsForTheTablesColour) {
  engine::ui::RectTransform& board = engine::ui::CreateUiObject("Board");
  match_->GameBoard = engine::Ref<engine::ui::RectTransform>(&board);
  const struct {
    PinColor color;
    // Degrees about z. Yellow turns by -90, and a value outside the four colours, such as 7, falls
    // back to 90 like red.
    float angle;
  } cases[] = {{PinColor::blue, 0},
               {PinColor::red, 90},
               {PinColor::green, 180},
               {PinColor::yellow, -90},
               {static_cast<PinColor>(7), 90}};
  for (const auto& c : cases) {
    match_->SetBoardAngle(c.color);
    harness_.Frames(1);
    EXPECT_FLOAT_EQ(board.localEulerAngles.z, c.angle) << static_cast<int>(c.color);
  }
}

TEST_F(MatchControllerBaseTest, TheVersionLineTicksInRealTimeAndStartHidesTheLoader) {
  const char* zone = std::getenv("TZ");
  // Copied into a string because a later setenv may overwrite the memory that getenv points to.
  // The zone belongs to the whole process, so it is put back at the end.
  const std::string savedZone = zone ? zone : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  // 2026-03-04 15:06:07 UTC: a 12-hour clock without a marker.
  const auto at = engine::WallClock::TimePoint(std::chrono::seconds(1772636767));
  engine::WallClock::SetForTesting(at);
  engine::ui::Text& text =
      engine::ui::CreateUiObject("TxtAppVersion").Owner().AddComponent<engine::ui::Text>();
  match_->TxtAppVersion = engine::Ref<engine::ui::Text>(&text);
  match_->EnableAppVersion = true;
  ApplicationDialogManager::Instance.Get()->ShowLoader("Loading");

  match_->StartGame();
  EXPECT_FALSE(harness_.IsActive("SharedDialogs/LoaderDialog"));
  EXPECT_EQ(text.text, "Date :03/04/26 03:06:07 Version :" + ApplicationVersion());
  // With game time stopped, only real time can move the line from 06:07 to 06:08. The wait of 1.1
  // seconds leaves a little room past a one second interval.
  harness_.App().Clock().SetTimeScale(0);
  engine::WallClock::SetForTesting(at + std::chrono::seconds(1));
  harness_.Seconds(1.1);
  EXPECT_EQ(text.text, "Date :03/04/26 03:06:08 Version :" + ApplicationVersion());
  harness_.App().Clock().SetTimeScale(1);

  match_->EnableAppVersion = false;
  match_->DisplayVersion();
  EXPECT_FALSE(text.Owner().ActiveInHierarchy());

  if (zone) {
    setenv("TZ", savedZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(MatchControllerBaseTest, OperationsLeftToTheMatchOnlyLogAndTheInstanceFollowsTheObject) {
  EXPECT_EQ(LBaseGameController::Instance.Get(), match_);
  match_->SetMoveLeft(3);
  // SetMoveLeft is not overridden here, so the call lands in the base class, which warns with the
  // operation's name.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "LBaseGameController::SetMoveLeft not handled yet"));
  match_->Owner().SetActive(false);
  EXPECT_EQ(LBaseGameController::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace ludo
