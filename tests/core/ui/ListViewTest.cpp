// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/ListView.h"
#include "core/ui/Widgets.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo::ui {
namespace {

// Checks a list view that shows values through a pool of rows. The list calls one callback to
// build a row, which the fixture counts in built, and another to write a value into it. Each test
// binds a set of stakes and then looks at that count and at the rows found by path.
struct Stake {
  std::string amount;
};

using StakeList = ListView<Stake, engine::Ref<engine::ui::Text>>;

class ListViewTest : public CoreUiTest {
 protected:
  ListViewTest()
      : list(
            column, "Stakes", {800, 600}, 100,
            [this](Row& row) {
              ++built;
              return row.AddText("TxtAmount", kTheme.body);
            },
            [](engine::Ref<engine::ui::Text>& amount, const Stake& stake, std::size_t) {
              SetText(amount, stake.amount);
            }) {}

  static std::vector<Stake> Stakes(std::vector<std::string> amounts) {
    std::vector<Stake> stakes;
    for (std::string& amount : amounts) {
      stakes.push_back({std::move(amount)});
    }
    return stakes;
  }
  std::string RowAt(int index) const { return "Canvas/Stakes/Content/Row" + std::to_string(index); }

  // Declared before the list, as members are initialised in this order and the list is built
  // inside the column.
  Column column = Column::On(canvas);
  int built = 0;
  StakeList list;
};

TEST_F(ListViewTest, RowsArePooledAndReboundWhenTheListIsBoundAgain) {
  list.Bind(Stakes({"10", "20", "50"}));
  harness.Frames(1);
  EXPECT_EQ(built, 3);
  EXPECT_EQ(harness.TextOf(RowAt(2) + "/TxtAmount"), "50");

  // The two spare rows are switched off, not destroyed, so the later bind of four values reuses
  // all three and builds one.
  list.Bind(Stakes({"100"}));
  harness.Frames(1);
  EXPECT_EQ(built, 3) << "no new rows";
  EXPECT_EQ(list.PooledRows(), 3u);
  EXPECT_EQ(harness.TextOf(RowAt(0) + "/TxtAmount"), "100");
  EXPECT_FALSE(harness.IsActive(RowAt(1)));
  EXPECT_FALSE(harness.IsActive(RowAt(2)));

  list.Bind(Stakes({"1", "2", "3", "4"}));
  harness.Frames(1);
  EXPECT_EQ(built, 4) << "only the missing row is made";
  EXPECT_EQ(harness.Find("Canvas/Stakes/Content")->ChildCount(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(harness.IsActive(RowAt(i)));
    EXPECT_EQ(harness.TextOf(RowAt(i) + "/TxtAmount"), std::to_string(i + 1));
  }
}

TEST_F(ListViewTest, RowsStackFromTheTopAndTheContentIsAsTallAsThem) {
  list.Bind(Stakes({"10", "20", "50", "100", "200", "500", "1000", "2000"}));
  harness.Frames(1);
  const auto rect = [&](const std::string& path) {
    return harness.Find(path)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  };
  const engine::Rect view = rect("Canvas/Stakes");
  EXPECT_NEAR(rect(RowAt(0)).y + rect(RowAt(0)).height, view.y + view.height, 0.5);
  EXPECT_NEAR(rect(RowAt(1)).y + rect(RowAt(1)).height, rect(RowAt(0)).y, 0.5);
  // Eight rows of 100 make 800, against a view 600 high.
  EXPECT_NEAR(rect("Canvas/Stakes/Content").height, 800, 0.5) << "taller than the view: it scrolls";
}

TEST_F(ListViewTest, AListWhoseViewIsGoneBindsNothing) {
  harness.Find("Canvas/Stakes")->Destroy();
  harness.Frames(1);
  // The list object outlives its view. Binding must then do nothing, not even call the row
  // builder.
  list.Bind(Stakes({"10"}));
  EXPECT_EQ(built, 0);
  EXPECT_EQ(list.Content(), nullptr);
}

}  // namespace
}  // namespace ludo::ui
