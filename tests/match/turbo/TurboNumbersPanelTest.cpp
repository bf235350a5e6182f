// SPDX-License-Identifier: MIT
// The Turbo number panels as the match screen lays them out, on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SdlPictures.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "match/turbo/TurboNumberItem.h"
#include "match/turbo/TurboNumbersListController.h"
#include "match/turbo/TurboPanels.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

// The normal panel is the one that hides inactive numbers, the full one shows them all. Helpers
// taking hideInactive pick the normal panel for true.
constexpr std::string_view kNormal = "Canvas/NumberPanelNormal";
constexpr std::string_view kFull = "Canvas/NumberPanelFull";

// The number comes second here because most lists need only index and number; DNumbers itself
// holds it last, after the active and skip flags.
DNumbers Number(int index, int number, bool active = true, bool skip = false) {
  return {index, active, skip, number};
}

class TurboNumbersPanelTest : public CoreUiTest {
 protected:
  // Must agree with PathOf: Shown reads the items from this panel but their text, alpha and marks
  // through that path.
  TurboNumbersListController& Panel(bool hideInactive) const {
    return *(hideInactive ? panels.normal : panels.full).Get();
  }
  static std::string PathOf(bool hideInactive) { return std::string(hideInactive ? kNormal : kFull); }

  // "index:number" of each item shown, then "~" when half transparent, "x" when marked skipped, "*" when
  // blinking.
  std::vector<std::string> Shown(bool hideInactive) {
    std::vector<std::string> shown;
    for (const engine::Ref<TurboNumberItem>& ref : Panel(hideInactive).Numbers) {
      const TurboNumberItem& item = *ref.Get();
      // Each item's object is named after its index, not its place, so the lookup still works
      // after others have been removed.
      const std::string path = PathOf(hideInactive) + "/Numbers/Number" + std::to_string(item.Index());
      std::string entry = std::to_string(item.Index()) + ":" + harness.TextOf(path);
      // The limit lies between half and full alpha, so a reading is only reliable when the fade
      // has ended. Tests therefore wait kFadeSeconds and a little more first.
      if (harness.AlphaOf(path) < 0.75f) {
        entry += "~";
      }
      if (harness.IsActive(path + "/SkipedPanel")) {
        entry += "x";
      }
      if (item.IsBlinking()) {
        entry += "*";
      }
      shown.push_back(entry);
    }
    return shown;
  }

  // Sliding changes only this height: positive ShownY when a panel is in view, the same value
  // negated when it is hidden.
  float Y(std::string_view path) {
    return harness.App().Find(path)->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
  }

  // Gives both panels the same list without a completion callback and returns only after the fade,
  // so callers start from settled items.
  void Fill(const std::vector<DNumbers>& list) {
    for (const bool hide : {true, false}) {
      Panel(hide).SetData(list, {});
    }
    harness.Seconds(TurboNumberItem::kFadeSeconds + 0.05);
  }

  TurboPanels panels = BuildTurboPanels(canvas);
};

// The list has a plain number, an inactive one and a skipped but still active one. Index 1 is
// dimmed on the full panel and absent from the normal one; index 2 stays on both, because being
// skipped in the data does not make it inactive.
TEST_F(TurboNumbersPanelTest, APanelThatHidesInactiveNumbersShowsOnlyThoseStillToPlay) {
  const struct {
    bool hideInactive;
    std::vector<std::string> shown;
  } cases[] = {
      {false, {"0:6", "1:3~", "2:5x"}},
      {true, {"0:6", "2:5x"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.hideInactive ? "hides inactive" : "shows all");
    bool completed = false;
    Panel(test.hideInactive).SetData({Number(0, 6), Number(1, 3, false), Number(2, 5, true, true)}, [&] {
      completed = true;
    });
    harness.Seconds(TurboNumberItem::kFadeSeconds + 0.05);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Shown(test.hideInactive), test.shown);
    // A new list replaces every item and forgets the turn.
    Panel(test.hideInactive).SetCurrentIndex(2);
    Panel(test.hideInactive).SetData({Number(5, 1)}, {});
    harness.Frames(1);
    EXPECT_EQ(Shown(test.hideInactive), std::vector<std::string>{"5:1"});
    EXPECT_EQ(Panel(test.hideInactive).CurrentBlinkIndex, -1);
  }
}

// The indexes 0, 1, 4 and 7 have gaps, so index and place differ: index 4 is the third item. A
// lookup by place would mark the wrong number or none.
TEST_F(TurboNumbersPanelTest, TheNumberPlayedFadesOrGoesAndSkippedOnesAreMarked) {
  const struct {
    bool hideInactive;
    std::vector<std::string> blinking, played, skipped;
  } cases[] = {
      {false,
       {"0:6", "1:2*", "4:3", "7:1"},
       {"0:6", "1:2~", "4:3", "7:1"},
       {"0:6", "1:2~", "4:3~x", "7:1~x"}},
      {true, {"0:6", "1:2*", "4:3", "7:1"}, {"0:6", "4:3", "7:1"}, {"0:6"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.hideInactive ? "hides inactive" : "shows all");
    TurboNumbersListController& panel = Panel(test.hideInactive);
    panel.SetData({Number(0, 6), Number(1, 2), Number(4, 3), Number(7, 1)}, {});
    panel.BlinkNumber(1);
    harness.Seconds(0.15);
    EXPECT_EQ(Shown(test.hideInactive), test.blinking);
    // No index is passed: the number used up is the one BlinkNumber chose, so that call has to
    // come first.
    panel.UpdateOnMoveDoneToken(false);
    harness.Seconds(TurboNumberItem::kFadeSeconds + 0.05);
    EXPECT_EQ(Shown(test.hideInactive), test.played);
    for (const int index : {4, 7}) {
      // Skipping here also makes the number inactive: index 4 turns from "4:3" into "4:3~x" on the
      // full panel and leaves the normal one, so only "0:6" remains there.
      panel.SetSkipedIndex(index);
    }
    harness.Seconds(TurboNumberItem::kFadeSeconds + 0.05);
    EXPECT_EQ(Shown(test.hideInactive), test.skipped);
  }
}

TEST_F(TurboNumbersPanelTest, AnIndexNoNumberCarriesIsLoggedAndChangesNothing) {
  Fill({Number(0, 6), Number(1, 2)});
  // Created after Fill, so only messages from the calls below are caught.
  engine::testing::LogCapture log;
  for (const bool hide : {true, false}) {
    Panel(hide).BlinkNumber(9);
    Panel(hide).SetSkipedIndex(9);
    Panel(hide).SetInActiveItem(nullptr);
  }
  // Gives a blink or fade started by mistake time to show before the items are read.
  harness.Seconds(0.2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index not found:::9"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index not found:::"));
  for (const bool hide : {true, false}) {
    EXPECT_EQ(Shown(hide), (std::vector<std::string>{"0:6", "1:2"}));
  }
}

// The panels slide between two fixed places whatever comes while a slide is under way.
TEST_F(TurboNumbersPanelTest, PanelsEndShownOrHiddenWhateverInterruptsTheirSlides) {
  const float normalShown = Panel(true).ShownY;
  const float fullShown = Panel(false).ShownY;
  // Shown and hidden differ only in sign, so a height of 0 would make the two places the same and
  // the checks below meaningless.
  ASSERT_GT(normalShown, 0);
  ASSERT_GT(fullShown, 0);
  EXPECT_EQ(Y(kNormal), -normalShown) << "hidden until the first list";
  EXPECT_EQ(Y(kFull), -fullShown);
  enum class Step { List, TapNormal, TapFull };
  // A pause of 0.5 s lets a slide finish, one of 0.1 s makes the next step interrupt it. The cases
  // share the same panels without a reset, so each begins with a list, which brings the normal
  // panel in whatever the case before left.
  const struct {
    std::string name;
    std::vector<std::pair<Step, double>> steps;  // each, then that many seconds
    bool normalShown;
  } cases[] = {
      {"the list", {{Step::List, 0.5}}, true},
      {"view all", {{Step::List, 0.5}, {Step::TapNormal, 0.5}}, false},
      {"view all and back", {{Step::List, 0.5}, {Step::TapNormal, 0.5}, {Step::TapFull, 0.5}}, true},
      {"a tap while the list slides in", {{Step::List, 0.1}, {Step::TapNormal, 0.5}}, false},
      {"back while view all slides", {{Step::List, 0.5}, {Step::TapNormal, 0.1}, {Step::TapFull, 0.5}}, true},
      {"a list while the full panel shows",
       {{Step::List, 0.5}, {Step::TapNormal, 0.5}, {Step::List, 0.5}},
       true},
      {"a list while it slides in", {{Step::List, 0.5}, {Step::TapNormal, 0.1}, {Step::List, 0.5}}, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    for (const auto& [step, seconds] : test.steps) {
      switch (step) {
        case Step::List:
          // As the match does with a list: both rebuilt, the normal one slid in, the full one out.
          Fill({Number(0, 4)});
          Panel(true).ShowPanel();
          Panel(false).HidePanel();
          break;
        case Step::TapNormal:
          harness.Tap(std::string(kNormal) + "/BtnViewAll");
          break;
        case Step::TapFull:
          harness.Tap(std::string(kFull) + "/BtnViewAll");
          break;
      }
      harness.Seconds(seconds);
    }
    // The flag test.normalShown picks the side, and the outer normalShown is the height. The
    // comparison is exact, so an interrupted slide has to end on the fixed place and not at an
    // offset from where it was stopped.
    EXPECT_EQ(Y(kNormal), test.normalShown ? normalShown : -normalShown);
    EXPECT_EQ(Y(kFull), test.normalShown ? -fullShown : fullShown);
    EXPECT_EQ(Panel(true).IsShown(), test.normalShown);
    // Exactly one panel is in view at the end of every case.
    EXPECT_EQ(Panel(false).IsShown(), !test.normalShown);
  }
}

TEST_F(TurboNumbersPanelTest, EveryTurboSpriteIsThereAndDecodes) {
  for (const char* name :
       {"GamePlay/turbo_number", "GamePlay/turbo_skip", "GamePlay/turbo_panel", "GamePlay/extra_roll"}) {
    const std::optional<engine::ui::Sprite> sprite = engine::Resources::Load<engine::ui::Sprite>(name);
    // Ends the test at a missing sprite, since the next line dereferences it; a sprite that fails
    // to decode is reported and the loop goes on.
    ASSERT_TRUE(sprite) << name;
    EXPECT_NE(engine::render::PixelsOf(*sprite), nullptr) << name;
  }
}

}  // namespace
}  // namespace ludo
