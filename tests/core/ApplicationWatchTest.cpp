// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ApplicationManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/core/ApplicationManagerFixture.h"

namespace ludo {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The manager runs the watch; every text the watch wrote is read after each frame.
class ApplicationWatchTest : public testing::ApplicationManagerFixture {
 protected:
  // The text is a bare object with no canvas, since the tests read only its string and never draw
  // it.
  void SetUp() override {
    manager_ = &StartOnSplash();
    text_ = &engine::ui::CreateUiObject("Clock").Owner().AddComponent<engine::ui::Text>();
  }

  // The distinct texts shown over `seconds`, one reading per frame.
  std::vector<std::string> Shown(double seconds) {
    // Starts from the text as it is before any frame, so what a routine wrote while being started
    // is the first entry.
    std::vector<std::string> shown{text_->text};
    // The harness runs 60 frames per second, so 5 s are 300 readings.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      harness_.Frames(1);
      // Compares with the last entry only: a text that came back after another one would be listed
      // again.
      if (text_->text != shown.back()) {
        shown.push_back(text_->text);
      }
    }
    return shown;
  }

  ApplicationManager* manager_ = nullptr;
  engine::ui::Text* text_ = nullptr;
};

TEST_F(ApplicationWatchTest, CountDownShowsOneLastAndNeverZero) {
  const auto handle =
      manager_->StartRoutine(ApplicationManager::StopWatch(engine::Ref<engine::ui::Text>(text_), 3, true));
  // Read with no frame in between: StartRoutine runs the watch up to its first wait, so the first
  // value shows at once.
  EXPECT_EQ(text_->text, "00:00:03");
  // The readings go on for 2 s past the end, so a late "00:00:00" would turn up as a fourth entry.
  EXPECT_THAT(Shown(5), ElementsAre("00:00:03", "00:00:02", "00:00:01"));
  EXPECT_FALSE(manager_->IsRunning(handle));
}

TEST_F(ApplicationWatchTest, CountUpGoesOnOncePerSecond) {
  manager_->StartRoutine(ApplicationManager::Watch(engine::Ref<engine::ui::Text>(text_), 3598, true));
  // 3598 s is 59 min 58 s. Three whole seconds fit into 3.5 s, giving three more texts, and 3600
  // carries into the hours.
  EXPECT_THAT(Shown(3.5), ElementsAre("00:59:58", "00:59:59", "01:00:00", "01:00:01"));
}

TEST_F(ApplicationWatchTest, NotStartedWritesOnceAndNothingBelowOneStarts) {
  // Hours do not wrap at 24: 90061 s is 25 h 1 min 1 s. For -65 the minutes and seconds each keep
  // their sign, -1 and -5. In the formats {0}, {1} and {2} are hours, minutes and seconds, D3 pads
  // to three digits, doubled braces give one literal brace, and the unknown {3} stays as written.
  const struct {
    std::int64_t seconds;
    bool start;
    std::string format;
    std::string shown;  // after 2 s
  } cases[] = {
      {90061, false, std::string(ApplicationManager::kWatchFormat), "25:01:01"},
      {-65, false, std::string(ApplicationManager::kWatchFormat), "00:-01:-05"},
      {0, true, std::string(ApplicationManager::kWatchFormat), "untouched"},
      {-5, true, std::string(ApplicationManager::kWatchFormat), "untouched"},
      {3725, false, "{0}h {1:D3}m {2}s", "1h 002m 5s"},
      {61, false, "{{{1}}}:{2:d2} {3}", "{1}:01 {3}"},
  };
  for (const auto& c : cases) {
    // A marker no watch writes, so a watch that must not start can be told from one that wrote
    // zeros.
    text_->text = "untouched";
    manager_->StartRoutine(
        ApplicationManager::StopWatch(engine::Ref<engine::ui::Text>(text_), c.seconds, c.start, c.format));
    // Long enough for a watch that should stand still to give itself away by counting.
    harness_.Seconds(2);
    EXPECT_EQ(text_->text, c.shown) << c.seconds << " " << c.format;
  }
}

TEST_F(ApplicationWatchTest, AWatchEndsWithItsText) {
  const auto handle =
      manager_->StartRoutine(ApplicationManager::Watch(engine::Ref<engine::ui::Text>(text_), 10, true));
  harness_.Frames(1);
  // From here on text_ dangles and must not be read. The routine holds an engine::Ref, through
  // which it can notice that the text is gone.
  text_->Owner().Destroy();
  harness_.Seconds(2);
  EXPECT_FALSE(manager_->IsRunning(handle));
}

}  // namespace
}  // namespace ludo
