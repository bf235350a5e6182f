// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SdlPictures.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/Sprite.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TemporaryFolder;
using testing::WriteFile;
using ui::Sprite;

// Checks how sprites are loaded from picture files and how their pixels come out. The fixture
// fills a temporary resources folder with a PNG, a JPEG, two SVGs and a text posing as a PNG, then
// points Resources at it. One test loads by path without extension and compares the sprite's path,
// size and border, or the logged warning. The other hands loaded sprites to PixelsOf and reads
// single pixels, counting rows from the bottom.
constexpr std::string_view kSlicedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48" data-slice="10 12 14 16">)"
    R"(<rect width="96" height="48" fill="#BC1419"/></svg>)";
// Green over its top half only.
constexpr std::string_view kPlainSvg =
    R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="20" height="30">)"
    R"(<rect width="20" height="15" fill="#039543"/></svg>)";

class SpriteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "Icons");
    fs::create_directories(root() / "UI");
    // One opaque pixel, three from the left and two from the bottom.
    PixelBuffer star{12, 7, std::vector<std::uint8_t>(12 * 7 * 4)};
    // Four bytes a pixel, bottom row first: column 3 of row 2 is pixel 2 * 12 + 3 = 27, so its red
    // byte is at 108 and its alpha at 111. All other bytes stay zero, hence transparent.
    star.rgba[(2 * 12 + 3) * 4] = 200;
    star.rgba[(2 * 12 + 3) * 4 + 3] = 255;
    ASSERT_TRUE(SavePng(star, root() / "Icons" / "star.png"));
    // Only the size of this picture is checked later, so the loss in JPEG encoding does not
    // matter.
    const std::optional<std::string> photo =
        SdlPictures().EncodeJpeg({8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 90)});
    ASSERT_TRUE(photo);
    WriteFile(root() / "Icons" / "photo.jpg", *photo);
    WriteFile(root() / "UI" / "panel.svg", kSlicedSvg);
    WriteFile(root() / "UI" / "dot.svg", kPlainSvg);
    WriteFile(root() / "UI" / "broken.png", "not a png at all");
    // Set after the files are written, because Resources keeps the folder listings it has read
    // until the root changes.
    Resources::SetRootForTesting(root());
  }
  // The root is shared by the whole process, so it is put back before folder_ is destroyed with
  // the fixture.
  void TearDown() override { Resources::SetRootForTesting(std::nullopt); }

  fs::path root() const { return folder_.Path() / "resources"; }

  TemporaryFolder folder_;
};

TEST_F(SpriteFileTest, LoadsTheSizeOfEachKindOfFile) {
  const struct {
    std::string_view path;
    std::optional<Sprite> expected;  // the path as spelt on disk
    // Text the warning must contain; rows that load leave it empty and it is not looked at.
    std::string_view logged;
  } cases[] = {
      {"Icons/star", Sprite{"Icons/star", 12, 7, {}}, ""},
      {"icons/STAR", Sprite{"Icons/star", 12, 7, {}}, ""},
      {"Icons/photo", Sprite{"Icons/photo", 8, 6, {}}, ""},
      {"UI/panel", Sprite{"UI/panel", 96, 48, {10, 12, 14, 16}}, ""},
      {"UI/dot", Sprite{"UI/dot", 20, 30, {}}, ""},
      {"UI/missing", std::nullopt, "nothing found"},
      {"UI/broken", std::nullopt, "not a picture"},
      {"../outside", std::nullopt, "refused"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    const std::optional<Sprite> sprite = Resources::Load<Sprite>(c.path);
    // Fatal on a mismatch, because the checks below dereference both optionals.
    ASSERT_EQ(sprite.has_value(), c.expected.has_value()) << c.path;
    if (sprite) {
      EXPECT_EQ(sprite->path, c.expected->path);
      EXPECT_EQ(sprite->width, c.expected->width) << c.path;
      EXPECT_EQ(sprite->height, c.expected->height) << c.path;
      EXPECT_EQ(sprite->border.left, c.expected->border.left) << c.path;
      EXPECT_EQ(sprite->border.bottom, c.expected->border.bottom) << c.path;
      EXPECT_EQ(sprite->border.right, c.expected->border.right) << c.path;
      EXPECT_EQ(sprite->border.top, c.expected->border.top) << c.path;
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.path << ": " << log.All();
    }
  }
}

TEST_F(SpriteFileTest, PixelsOfAFileSpriteAreTheFilesPixels) {
  const std::optional<Sprite> star = Resources::Load<Sprite>("Icons/star");
  ASSERT_TRUE(star);
  const std::shared_ptr<const PixelBuffer> pixels = PixelsOf(*star);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 12);
  EXPECT_EQ(pixels->At(3, 2)[0], 200);
  EXPECT_EQ(pixels->At(3, 2)[3], 255);
  EXPECT_EQ(pixels->At(4, 2)[3], 0);
  // Row 4 is where row 2 would land if the picture were upside down: 7 - 1 - 2 = 4.
  EXPECT_EQ(pixels->At(3, 4)[3], 0);

  const std::optional<Sprite> dot = Resources::Load<Sprite>("UI/dot");
  ASSERT_TRUE(dot);
  const std::shared_ptr<const PixelBuffer> drawn = PixelsOf(*dot);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->width, 20);
  // Rows count from the bottom.
  EXPECT_EQ(drawn->At(10, 29)[1], 0x95) << "green at the top";
  // The rectangle covers the top 15 of 30 rows, so rows 0 to 14 from the bottom stay undrawn.
  EXPECT_EQ(drawn->At(10, 0)[3], 0) << "transparent at the bottom";
}

}  // namespace
}  // namespace engine::render
