// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/json/Enum.h"

namespace {

// Checks the lookup tables behind ENGINE_ENUM. Mid has no value of its own and continues from
// light, so it is 1; sorted by value the members are light 0, Mid 1, Dark 2 and Far 2001.
ENGINE_ENUM(Shade, int, Dark = 2, light = 0, Mid, Far = 2001)

TEST(EnumTest, MembersAreSortedByValueAndContinueFromThePrevious) {
  const auto members = engine::json::InfoOf<Shade>().Members();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0].name, "light");
  EXPECT_EQ(members[1].name, "Mid");
  EXPECT_EQ(members[1].value, 1);
  EXPECT_EQ(members[2].name, "Dark");
  EXPECT_EQ(members[3].value, 2001);
}

TEST(EnumTest, NamesAndValuesConvertBothWays) {
  struct Case {
    std::string_view name;
    std::optional<Shade> expected;
  };
  // Lookup by name ignores case, but an unknown or empty name gives nullopt.
  const Case cases[] = {
      {"Dark", Shade::Dark}, {"dark", Shade::Dark}, {"LIGHT", Shade::light},
      {"Far", Shade::Far},   {"Dim", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::json::EnumFromName<Shade>(c.name), c.expected) << c.name;
  }
  EXPECT_EQ(engine::json::EnumName(Shade::Mid), "Mid");
  EXPECT_EQ(engine::json::EnumName(static_cast<Shade>(40)), std::nullopt);
  EXPECT_EQ(engine::json::EnumFromValue<Shade>(2001), Shade::Far);
  EXPECT_EQ(engine::json::EnumFromValue<Shade>(3), std::nullopt);
  // IndexOf takes a value and returns its place in the sorted list; -1 means no member has it.
  EXPECT_EQ(engine::json::InfoOf<Shade>().IndexOf(2), 2);
  EXPECT_EQ(engine::json::InfoOf<Shade>().IndexOf(7), -1);
}

}  // namespace
