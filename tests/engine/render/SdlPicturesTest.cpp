// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/PictureHeader.h"
#include "engine/render/SdlPictures.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"

namespace engine::render {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::TemporaryFolder;

// Every pixel different, so that a copy that drops, moves or turns a row shows.
PixelBuffer Gradient(int width, int height) {
  // Filled row by row from y = 0, four bytes a pixel. The odd factors 7 and 5 keep red different
  // in each column and green in each row, up to 256 of them.
  PixelBuffer pixels{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.rgba.insert(pixels.rgba.end(),
                         {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                          static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return pixels;
}

// Every byte is zero. The size is all that matters to the tests that use it.
PixelBuffer Blank(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
}

class SdlPicturesTest : public ::testing::Test {
 protected:
  // Written to a file and read back, since SavePng takes a path; a later call replaces the file
  // but not the string returned earlier.
  std::string Png(const PixelBuffer& pixels) {
    const auto file = folder_.Path() / "picture.png";
    EXPECT_TRUE(SavePng(pixels, file));
    return ReadFile(file);
  }
  // Encoded in memory, without a file. If encoding fails the string is empty, which the decoder
  // refuses, so the calling test fails there.
  std::string Jpeg(const PixelBuffer& pixels) { return pictures_.EncodeJpeg(pixels).value_or(""); }

  TemporaryFolder folder_;
  SdlPictures pictures_;
};

TEST_F(SdlPicturesTest, DecodesPngAndJpegIntoSpritesWithTheirPixels) {
  const PixelBuffer pixels = Gradient(20, 10);
  // Decoding gives plain pixels; turning them into a sprite is a second step, checked below.
  const std::optional<PixelBuffer> decoded = pictures_.Decode(Png(pixels));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 20);
  EXPECT_EQ(decoded->height, 10);
  EXPECT_EQ(decoded->rgba, pixels.rgba) << "PNG keeps every pixel in its row";

  const ui::SpriteRef sprite = pictures_.MakeSprite(*decoded);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 20);
  EXPECT_TRUE(sprite->path.starts_with(kPicturePathPrefix));
  // Looks the pixels up again from the sprite, which shows that MakeSprite kept them unchanged.
  const std::shared_ptr<const PixelBuffer> shown = PixelsOf(*sprite);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->rgba, pixels.rgba);

  const std::optional<PixelBuffer> jpeg = pictures_.Decode(Jpeg(Gradient(16, 8)));
  // Only the size is compared from here on, as JPEG doesn't keep exact pixels.
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 16);
  EXPECT_EQ(jpeg->height, 8);
}

TEST_F(SdlPicturesTest, RefusesWhatIsTooLargeDamagedOrNoPicture) {
  const std::string small = Png(Gradient(64, 64));
  // The header of a small file claiming 100000 x 100000 pixels: refused before any decoding.
  std::string bomb = small;
  // Width and height are the two big-endian numbers from byte 16 of a PNG, after the 8-byte
  // signature and the length and type of the first chunk. 00 01 86 A0 is 100000. The length of 8
  // is given because the text has zero bytes in it.
  bomb.replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8));
  // The row of 'x' bytes is no picture either, but its expected warning is about size: the byte
  // limit comes before the look at the format. Rows with {} use the default limits, and a row that
  // names one limit leaves the others at theirs.
  const struct {
    std::string name;
    std::string bytes;
    PictureLimits limits;
    std::string_view logged;
  } cases[] = {
      {"more bytes than allowed", small, {.maxBytes = 100}, "bytes (at most 100)"},
      {"more than the default", std::string(Pictures::kMaximumPictureBytes + 1, 'x'), {}, "bytes (at most"},
      {"wider than allowed", Png(Blank(4097, 1)), {}, "4097 x 1 pixels"},
      {"taller than allowed", Png(Blank(1, 4097)), {}, "1 x 4097 pixels"},
      {"a JPEG larger than set", Jpeg(Gradient(64, 16)), {.maxWidth = 32}, "64 x 16 pixels"},
      {"a header claiming a huge picture", bomb, {}, "100000 x 100000 pixels"},
      {"garbage", "hello, this is not a picture", {}, "neither PNG nor JPEG"},
      {"nothing", "", {}, "neither PNG nor JPEG"},
      {"a PNG signature alone", small.substr(0, 8), {}, "header"},
      {"a truncated PNG", small.substr(0, small.size() / 2), {}, "does not decode"},
  };
  for (const auto& c : cases) {
    // Captures this row's messages alone, so each refusal has to log its own reason.
    LogCapture log;
    EXPECT_FALSE(SdlPictures::DecodePixels(c.bytes, c.limits)) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.name << ": " << log.All();
  }
}

TEST_F(SdlPicturesTest, HeaderSizesOfPngAndJpeg) {
  const std::string png = Png(Gradient(3, 2));
  EXPECT_EQ(FormatOf(png), PictureFormat::Png);
  // Stops the test before the lines below read an empty optional.
  ASSERT_TRUE(HeaderSize(png));
  EXPECT_EQ(HeaderSize(png)->width, 3);
  EXPECT_EQ(HeaderSize(png)->height, 2);
  // Unequal sides, so that a swap shows; JPEG stores the height first.
  const std::string jpeg = Jpeg(Gradient(30, 20));
  EXPECT_EQ(FormatOf(jpeg), PictureFormat::Jpeg);
  ASSERT_TRUE(HeaderSize(jpeg));
  EXPECT_EQ(HeaderSize(jpeg)->width, 30);
  EXPECT_EQ(HeaderSize(jpeg)->height, 20);
  // Cut before the frame header, or a segment length that runs off the end.
  EXPECT_FALSE(HeaderSize(jpeg.substr(0, 20)));
  // The segment length FF FF promises 65535 bytes, but the data ends right there.
  EXPECT_FALSE(HeaderSize(std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6)));
}

TEST_F(SdlPicturesTest, MadePixelsGoWithTheLastSprite) {
  ui::SpriteRef sprite = pictures_.MakeSprite(Gradient(4, 4));
  // Same path as the original, yet no share in the ownership of the pixels.
  const ui::Sprite copy = *sprite;
  // Watches without owning, so the pixels can go once the original sprite is released.
  std::weak_ptr<const PixelBuffer> pixels = PixelsOf(copy);
  EXPECT_FALSE(pixels.expired());
  sprite.reset();
  pictures_.MakeSprite(Gradient(2, 2));  // making another forgets the unused
  EXPECT_TRUE(pixels.expired());
  LogCapture log;
  // A sprite whose pixels are gone gives null and a warning, not a stale picture.
  EXPECT_EQ(PixelsOf(copy), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no pixels"));
  // An empty buffer makes no sprite.
  EXPECT_EQ(pictures_.MakeSprite(PixelBuffer{}), nullptr);
  // 2 x 2 pixels need 16 bytes and only 3 are given, so the buffer is refused before anything
  // could read past its end.
  EXPECT_EQ(pictures_.MakeSprite(PixelBuffer{2, 2, {1, 2, 3}}), nullptr);
}

// LoadSprite knows resources by name. A web address is just another unknown name to it, and an
// unknown name gives null without a message, so a caller may try one without filling the log.
TEST_F(SdlPicturesTest, AddressesAreNoResourcesAndLogNothing) {
  LogCapture log;
  EXPECT_EQ(pictures_.LoadSprite("http://127.0.0.1/pics/a.png"), nullptr);
  EXPECT_EQ(pictures_.LoadSprite("no/such/sprite"), nullptr);
  // Checked before the successful load, so it covers the two misses alone.
  EXPECT_TRUE(log.Lines().empty()) << log.All();
  // This resource has to be there when the test runs. Its sprite keeps the requested name as its
  // path.
  const ui::SpriteRef logo = pictures_.LoadSprite("app_icon");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->path, "app_icon");
}

}  // namespace
}  // namespace engine::render
