// SPDX-License-Identifier: MIT
// The local start's countdown banner on the virtual clock: 3, 2, 1 a step of 0.9 s, the words, and gone at
// about 4.7 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/result/GameStartController.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

class GameStartControllerTest : public CoreUiTest {
 protected:
  std::string Figure() const {
    const auto* image = banner_.TimerCount.Get()->Owner().GetComponent<engine::ui::Image>();
    return image->sprite != nullptr ? image->sprite->path : "";
  }
  static float Alpha(const engine::Ref<engine::ui::RectTransform>& rect) {
    return rect.Get()->Owner().GetComponent<engine::ui::CanvasGroup>()->alpha;
  }
  bool Shown() const { return banner_.Owner().ActiveInHierarchy(); }

  GameStartController& banner_ = BuildGameStartPanel(canvas);
  engine::Object& later_ = engine::ui::CreateUiObject("Later", canvas).Owner();
};

TEST_F(GameStartControllerTest, CountsThreeTwoOneThenShowsTheWordsAndHides) {
  banner_.SetActive(true);
  EXPECT_EQ(banner_.Owner().SiblingIndex(), canvas.Owner().ChildCount() - 1) << "drawn over what came later";
  struct Step {
    double at;  // seconds after the start
    std::string figure;
    bool figureSeen;  // the figure's alpha above a half
    bool wordsSeen;
    bool shown;
  };
  const Step steps[] = {
      {0.05, "GamePlay/Start/count_3", true, false, true},
      {0.35, "GamePlay/Start/count_3", true, false, true},
      {0.95, "GamePlay/Start/count_2", true, false, true},
      {1.85, "GamePlay/Start/count_1", true, false, true},
      {2.85, "GamePlay/Start/count_1", false, true, true},
      {3.9, "GamePlay/Start/count_1", false, true, true},
      {4.6, "GamePlay/Start/count_1", false, false, true},
      {4.8, "GamePlay/Start/count_1", false, false, false},
  };
  double now = 0;
  for (const Step& step : steps) {
    harness.Seconds(step.at - now);
    now = step.at;
    EXPECT_EQ(Figure(), step.figure) << step.at;
    EXPECT_EQ(Shown(), step.shown) << step.at;
    EXPECT_EQ(Alpha(banner_.TimerCount) > 0.5f, step.figureSeen) << step.at;
    EXPECT_EQ(Alpha(banner_.Game) > 0.5f, step.wordsSeen) << step.at;
    EXPECT_EQ(Alpha(banner_.StartWord) > 0.5f, step.wordsSeen) << step.at;
  }
  // A figure fades to a fifth while it shrinks, and the next starts whole again.
  banner_.SetActive(true);
  harness.Seconds(0.85);
  EXPECT_NEAR(Alpha(banner_.TimerCount), 0.2f, 0.05f);
  EXPECT_LT(banner_.TimerCount.Get()->localScale.y, 0.6f);
  harness.Seconds(0.1);
  EXPECT_FLOAT_EQ(Alpha(banner_.TimerCount), 1);
  EXPECT_NEAR(banner_.TimerCount.Get()->localScale.x, 1, 0.05f);
  EXPECT_EQ(Figure(), "GamePlay/Start/count_2");
  // The words slid to their places.
  harness.Seconds(1.8 + GameStartController::kWordSlide + 0.1);
  EXPECT_EQ(banner_.Game.Get()->anchoredPosition, banner_.GamePositionEnd.Get()->anchoredPosition);
  EXPECT_EQ(banner_.StartWord.Get()->anchoredPosition, banner_.StartPositionEnd.Get()->anchoredPosition);
  banner_.SetActive(false);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace ludo
