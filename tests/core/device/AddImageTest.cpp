// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/device/AddImage.h"
#include "core/device/TextureCompressionRate.h"
#include "engine/device/GalleryPicker.h"
#include "engine/render/Pictures.h"
#include "engine/render/SdlPictures.h"
#include "engine/testing/FakeGalleryPicker.h"
#include "engine/testing/FakePictures.h"
#include "engine/testing/TemporaryFolder.h"
#include "tests/core/CoreUiFixture.h"

namespace ludo {
namespace {

using engine::device::GalleryPicker;
using engine::render::Pictures;
using engine::testing::FakeGalleryPicker;
using engine::testing::FakePictures;

// Checks how a picture chosen from the gallery is read, scaled down by a whole-number divisor and
// laid over a widget's own sprite. A fake picker hands on files written to a temporary folder. The
// two derived fixtures choose the decoder: a fake one for sizes, failures and cancelled picks, and
// the real one for pixel colours and row order. Fixture() writes a file and also makes it the next
// pick, so it must run before OnPressShowPicker().
constexpr const char* kOwnSprite = "UI/avatar";

// The expected values follow whole-number division of the larger side by 500, but not below 1: 999
// gives 1, 1499 gives 2 and 1500 gives 3. The 1 x 1 and 0 x 0 rows pin that lower bound, since a
// divisor of 0 could not be used to scale anything.
TEST(TextureCompressionRateTest, TheLargerSideOver500GivesTheDivisor) {
  const struct {
    int width;
    int height;
    int divisor;
  } cases[] = {
      {4000, 3000, 8}, {3000, 4000, 8}, {999, 400, 1}, {1000, 300, 2},  {300, 1000, 2}, {499, 499, 1},
      {500, 1, 1},     {1499, 10, 2},   {1500, 10, 3}, {4096, 4096, 8}, {1, 1, 1},      {0, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextureCompressionRate::TextureCompressionRatio(c.width, c.height), c.divisor)
        << c.width << " x " << c.height;
  }
}

// An avatar widget with its own sprite and the component; the picker hands on a fixture file.
class AddImageTest : public CoreUiTest {
 protected:
  // The fake picker is already installed when this body runs, because member initialisers such as
  // picker_'s come before it.
  AddImageTest() {
    engine::ui::RectTransform& avatar = engine::ui::CreateUiObject("Avatar", canvas);
    image_ = &avatar.Owner().AddComponent<engine::ui::Image>();
    // A named sprite of its own lets a test tell a widget that fell back to its sprite from one
    // that still shows a picked picture.
    image_->sprite = std::make_shared<const engine::ui::Sprite>(engine::ui::Sprite{kOwnSprite, 64, 64, {}});
    addImage_ = &avatar.Owner().AddComponent<AddImage>();
    harness.Frames(1);
  }
  // Both services are installed globally, so they are put back here for the derived fixtures as
  // well; otherwise a later test would meet this one's fakes.
  ~AddImageTest() override {
    GalleryPicker::Reset();
    Pictures::Reset();
  }

  // A file in the fixture folder that the next pick hands on.
  std::string Fixture(const std::string& name, std::string_view bytes) {
    const std::filesystem::path file = folder_.Path() / name;
    engine::testing::WriteFile(file, bytes);
    // Each call replaces the next pick. A test that prepares several files in a row has to set
    // picker_.fixture again before it presses.
    picker_.fixture = file.string();
    return picker_.fixture;
  }
  std::string Shown() { return harness.SpriteOf("Canvas/Avatar"); }

  // Install takes ownership of the fake; the fixture keeps only a reference for planning picks and
  // reading what was asked.
  FakeGalleryPicker& picker_ = GalleryPicker::Install(std::make_unique<FakeGalleryPicker>());
  engine::ui::Image* image_ = nullptr;
  AddImage* addImage_ = nullptr;
};

class AddImageWithFakePicturesTest : public AddImageTest {
 protected:
  // Installed after the base constructor, so the component already exists by then, but before a
  // test makes its first pick.
  FakePictures& pictures_ = Pictures::Install(std::make_unique<FakePictures>());
};

TEST_F(AddImageWithFakePicturesTest, APickIsScaledDownAndShownOverTheWidgetsOwnSprite) {
  const struct {
    int width;
    int height;
    int shownWidth;
    int shownHeight;
  } cases[] = {
      {4000, 3000, 500, 375},
      {999, 400, 999, 400},
      {1000, 300, 500, 150},
      {300, 1000, 150, 500},
  };
  int picks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // The running number gives each pass a new file name, so no pass can pick up the file of the
    // one before.
    Fixture("pick" + std::to_string(picks) + ".jpg", FakePictures::Picture(c.width, c.height));
    addImage_->OnPressShowPicker();
    ++picks;
    EXPECT_EQ(addImage_->texture.width, c.shownWidth);
    EXPECT_EQ(addImage_->texture.height, c.shownHeight);
    // Four bytes a pixel: 500 x 375 pixels make 750000 bytes.
    EXPECT_EQ(addImage_->texture.rgba.size(), static_cast<std::size_t>(c.shownWidth * c.shownHeight * 4));
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(addImage_->texture2, nullptr);
    EXPECT_EQ(addImage_->texture2->width, c.shownWidth);
    EXPECT_EQ(addImage_->texture2->height, c.shownHeight);
    EXPECT_EQ(image_->overrideSprite, addImage_->texture2);
    EXPECT_EQ(image_->sprite->path, kOwnSprite) << "the widget's own sprite stays underneath";
    // The fake names its sprites by a running number, so this also shows that a pick makes exactly
    // one sprite.
    EXPECT_EQ(Shown(), "made:" + std::to_string(picks));
  }
  ASSERT_EQ(picker_.Shows().size(), std::size(cases));
  EXPECT_EQ(picker_.Shows()[0].title, "Select Image");
  EXPECT_EQ(picker_.Shows()[0].outputFileName, AddImage::kPickedFileName);
  // The 512 is a request to the picker. The fake hands the file on unscaled, which is why a
  // picture 999 wide can still come out at 999 above.
  EXPECT_EQ(picker_.Shows()[0].maxSize, 512);
}

TEST_F(AddImageWithFakePicturesTest, AFileThatCannotBeReadGivesAnEmptyTextureAndTheOwnSpriteQuietly) {
  const std::filesystem::path oversized = folder_.Path() / "huge.png";
  engine::testing::WriteFile(oversized, FakePictures::Picture(20, 20));
  // The file begins as a readable 20 x 20 picture and is then lengthened to one byte over the
  // limit, so its size is the only reason to refuse it.
  std::filesystem::resize_file(oversized, Pictures::kMaximumPictureBytes + 1);
  // The Fixture() calls write their files while the array is being built and leave the picker on
  // the last of them; the loop sets the picker anew for each step.
  const std::string cases[] = {
      (folder_.Path() / "gone.png").string(),
      Fixture("notes.txt", "not a picture"),
      Fixture("empty.png", ""),
      Fixture("too-wide.png", FakePictures::Picture(5000, 10)),
      oversized.string(),
      folder_.Path().string(),
  };
  int made = 0;
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    // A good pick comes first in each pass, so the bad one has to remove a picture that is really
    // on show. A test on a bare widget could not tell clearing from doing nothing.
    Fixture("good.png", FakePictures::Picture(600, 600));
    addImage_->OnPressShowPicker();
    // The number goes up by one a pass, which also shows that the failed pick in between made no
    // sprite.
    ASSERT_EQ(Shown(), "made:" + std::to_string(++made));

    picker_.fixture = path;
    addImage_->OnPressShowPicker();
    EXPECT_TRUE(addImage_->texture.Empty());
    EXPECT_EQ(addImage_->texture2, nullptr);
    EXPECT_EQ(Shown(), kOwnSprite);
  }
}

TEST_F(AddImageWithFakePicturesTest, ACancelledPickKeepsThePreviousPicture) {
  Fixture("pick.png", FakePictures::Picture(40, 30));
  addImage_->OnPressShowPicker();
  // Keeping a reference holds the sprite alive, so the equality below means the very same object
  // and not a new one with the same content.
  const engine::ui::SpriteRef shown = addImage_->texture2;
  ASSERT_NE(shown, nullptr);

  // An empty fixture is how the fake reports a cancelled pick. Unlike an unreadable file, it
  // leaves texture, sprite and override as they were.
  picker_.fixture.clear();
  addImage_->OnPressShowPicker();
  EXPECT_EQ(addImage_->texture2, shown);
  EXPECT_EQ(addImage_->texture.width, 40);
  EXPECT_EQ(image_->overrideSprite, shown);
}

TEST_F(AddImageWithFakePicturesTest, LoadImageShowsInTheWidgetItIsGiven) {
  engine::ui::Image& other =
      engine::ui::CreateUiObject("Other", canvas).Owner().AddComponent<engine::ui::Image>();
  // The target is the Image passed in, not the one beside the component. No frame is run before
  // the checks, so the routine has to finish within StartRoutine.
  addImage_->StartRoutine(addImage_->LoadImage(Fixture("pick.png", FakePictures::Picture(1000, 300)),
                                               engine::Ref<engine::ui::Image>(&other)));
  ASSERT_NE(other.overrideSprite, nullptr);
  EXPECT_EQ(other.overrideSprite->width, 500);
  EXPECT_EQ(image_->overrideSprite, nullptr);
}

// The real decoder on a real file: the rows keep their order (the lowest row first) through the resize.
class AddImageWithRealPicturesTest : public AddImageTest {
 protected:
  engine::render::SdlPictures& pictures_ = Pictures::Install(std::make_unique<engine::render::SdlPictures>());
};

TEST_F(AddImageWithRealPicturesTest, APngFileIsDecodedAndHalvedTheRightWayUp) {
  constexpr std::array<std::uint8_t, 4> kRed{200, 0, 0, 255};
  constexpr std::array<std::uint8_t, 4> kBlue{0, 0, 200, 255};
  engine::render::PixelBuffer picture{1000, 300, {}};
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 1000; ++x) {
      // Rows 0 to 149 are red and 150 to 299 blue. Two different halves are needed, as a picture
      // of one colour would look the same upside down.
      const auto& colour = y < 150 ? kRed : kBlue;
      picture.rgba.insert(picture.rgba.end(), colour.begin(), colour.end());
    }
  }
  const std::filesystem::path file = folder_.Path() / "pick.png";
  ASSERT_TRUE(engine::render::SavePng(picture, file));
  picker_.fixture = file.string();

  addImage_->OnPressShowPicker();
  ASSERT_EQ(addImage_->texture.width, 500);
  ASSERT_EQ(addImage_->texture.height, 150);
  // The larger side of 1000 gives divisor 2, so the border between the colours moves from row 150
  // to row 75. Rows 70 and 80 lie a little to either side of it, clear of pixels the resize may
  // have blended. A flipped picture would give blue at row 0.
  EXPECT_EQ(addImage_->texture.At(0, 0), kRed);
  EXPECT_EQ(addImage_->texture.At(499, 70), kRed);
  EXPECT_EQ(addImage_->texture.At(0, 149), kBlue);
  EXPECT_EQ(addImage_->texture.At(250, 80), kBlue);
  ASSERT_NE(addImage_->texture2, nullptr);
  // The sprite's own pixels are read back as well, since the checks above look only at the
  // intermediate texture.
  const auto pixels = engine::render::PixelsOf(*addImage_->texture2);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 500);
  EXPECT_EQ(Shown(), addImage_->texture2->path);
}

}  // namespace
}  // namespace ludo
