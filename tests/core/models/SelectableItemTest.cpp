// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "core/models/AccountModels.h"

namespace ludo {
namespace {

// Runs the same selection checks on StateModel and CountryModel through a typed suite, so both
// must treat SetSelected, Selected and selectedChanged alike. One test follows a listener through
// new and repeated values; the other runs with no listener set.
template <typename T>
class SelectableItemTest : public ::testing::Test {};

using PickListModels = ::testing::Types<StateModel, CountryModel>;
TYPED_TEST_SUITE(SelectableItemTest, PickListModels);

TYPED_TEST(SelectableItemTest, ListenerHearsOnlyChanges) {
  TypeParam item;
  std::vector<bool> heard;
  std::vector<bool> seenInside;
  item.selectedChanged = [&heard, &seenInside, &item](bool value) {
    heard.push_back(value);
    seenInside.push_back(item.Selected());
  };

  struct Step {
    bool set;
    std::vector<bool> heard;
  };
  // An item starts unselected, so the first false adds nothing; the second true and the second
  // false are repeats and leave the heard list as it was.
  const Step steps[] = {
      {false, {}}, {true, {true}}, {true, {true}}, {false, {true, false}}, {false, {true, false}},
  };
  for (const Step& step : steps) {
    item.SetSelected(step.set);
    EXPECT_EQ(item.Selected(), step.set);
    EXPECT_EQ(heard, step.heard) << "after setting " << step.set;
  }
  // The value is stored before the listener runs.
  EXPECT_EQ(seenInside, heard);
}

TYPED_TEST(SelectableItemTest, ChangesWithoutAListener) {
  TypeParam item;
  EXPECT_FALSE(item.Selected());
  item.SetSelected(true);
  EXPECT_TRUE(item.Selected());
}

}  // namespace
}  // namespace ludo
