// SPDX-License-Identifier: MIT
// The profile's text resources read as their records, and every picture they name is in resources/ and
// decodes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/ProfileResources.h"
#include "engine/render/SdlPictures.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Sprite.h"

namespace ludo {
namespace {

// The log capture starts before the load, so a message from loading or decoding fails the check at
// the end. A failed ASSERT leaves only this helper, and the caller goes on to the next picture.
void ExpectDecodes(const std::string& name) {
  engine::testing::LogCapture log;
  const std::optional<engine::ui::Sprite> sprite = engine::Resources::Load<engine::ui::Sprite>(name);
  ASSERT_TRUE(sprite) << name;
  const std::shared_ptr<const engine::render::PixelBuffer> pixels = engine::render::PixelsOf(*sprite);
  ASSERT_NE(pixels, nullptr) << name;
  EXPECT_GT(pixels->width, 0) << name;
  EXPECT_TRUE(log.Lines().empty()) << name << ": " << log.All();
}

TEST(ProfileResourcesTest, EveryFlagAndAvatarTheListsNameIsThereAndDecodes) {
  const std::vector<CountryModel> countries = ReadListResource<CountryModel>(kCountryResource);
  // An unknown list reads as empty, as the last line of this test shows. Without this check a
  // missing resource would skip the loop and pass.
  ASSERT_FALSE(countries.empty());
  for (const CountryModel& country : countries) {
    // Id and Name are optional members, so a record that lacks one still parses and has to be
    // caught here.
    EXPECT_TRUE(country.Id && country.Name) << country.FlagName.value_or("");
    ExpectDecodes(CountryFlagSprite(country.Id.value_or("")));
  }
  EXPECT_EQ(CountryFlagSprite("1"), "Flags/india");
  EXPECT_EQ(CountryFlagSprite("no such id"), "Flags/default_country");
  const std::vector<DefaultPicModel> avatars = ReadListResource<DefaultPicModel>(kDefaultPicResource);
  // The same number the profile editor's test expects in its avatar list, so change both together.
  ASSERT_EQ(avatars.size(), 11u);
  for (const DefaultPicModel& avatar : avatars) {
    ExpectDecodes("Default/User/" + avatar.Id.value_or(""));
  }
  EXPECT_TRUE(ReadListResource<CountryModel>("no_such_list").empty());
}

}  // namespace
}  // namespace ludo
