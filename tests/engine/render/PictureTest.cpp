// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/render/PictureHeader.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"

namespace engine::render {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::TemporaryFolder;

// A picture with every pixel different, so that a copy that drops or moves one shows.
Pixels Gradient(int width, int height) {
  Pixels pixels = Pixels::Blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = pixels.At(x, y);
      // Red tells the column and green the row. 7 and 5 are odd, so even after wrapping at 256 no
      // value repeats within 256 columns or rows.
      pixel[0] = static_cast<std::uint8_t>(x * 7);
      pixel[1] = static_cast<std::uint8_t>(y * 5);
      pixel[2] = static_cast<std::uint8_t>(x * y);
      // Alpha varies too, so a copy that makes the picture opaque would show.
      pixel[3] = static_cast<std::uint8_t>(255 - x);
    }
  }
  return pixels;
}

class PictureTest : public ::testing::Test {
 protected:
  // SavePng writes to a file, so the bytes take a detour through the temporary folder. The next
  // call overwrites the file, but the returned string stays as it was.
  std::string Png(const Pixels& pixels) {
    const auto file = folder_.Path() / "picture.png";
    EXPECT_TRUE(SavePng(pixels, file));
    return ReadFile(file);
  }
  // JPEG is lossy and has no alpha, so tests compare sizes of these pictures, not pixels.
  std::string Jpeg(const Pixels& pixels) {
    const auto file = folder_.Path() / "picture.jpg";
    EXPECT_TRUE(SaveJpeg(pixels, file));
    return ReadFile(file);
  }

  TemporaryFolder folder_;
};

TEST_F(PictureTest, DecodesPngAndJpegWithinTheLimits) {
  const Pixels pixels = Gradient(20, 10);
  const ui::SpriteRef png = DecodePicture(Png(pixels));
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width, 20);
  EXPECT_EQ(png->height, 10);
  EXPECT_TRUE(png->path.starts_with(kPicturePathPrefix));
  // The sprite itself carries only a size and a path; its pixels are looked up separately.
  const std::shared_ptr<const Pixels> shown = PixelsOf(*png);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->rgba, pixels.rgba) << "PNG keeps every pixel";

  const ui::SpriteRef jpeg = DecodePicture(Jpeg(Gradient(16, 8)));
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->width, 16);
  EXPECT_EQ(jpeg->height, 8);
  // Two decoded pictures need different paths, or one could be taken for the other.
  EXPECT_NE(jpeg->path, png->path);
}

TEST_F(PictureTest, RefusesWhatIsTooLargeDamagedOrNoPicture) {
  const std::string small = Png(Gradient(64, 64));
  // The header of a small file claiming 100000 x 100000 pixels: refused before any decoding.
  std::string bomb = small;
  // A PNG starts with 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so width
  // and height begin at byte 16. Both are big-endian: 00 01 86 A0 is 100000. The explicit length
  // of 8 is needed because the text contains zero bytes.
  bomb.replace(16, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8));
  // The bytes are owned strings, as several rows are built from temporaries. Limits that a row
  // doesn't name keep their defaults, which 4097 pixels on a side exceed.
  const struct {
    std::string name;
    std::string bytes;
    PictureLimits limits;
    std::string_view logged;
  } cases[] = {
      {"more bytes than allowed", small, {.maxBytes = 100}, "bytes (at most 100)"},
      {"wider than allowed", Png(Pixels::Blank(4097, 1)), {}, "4097 x 1 pixels"},
      {"taller than allowed", Png(Pixels::Blank(1, 4097)), {}, "1 x 4097 pixels"},
      {"a JPEG larger than set", Jpeg(Gradient(64, 16)), {.maxWidth = 32}, "64 x 16 pixels"},
      {"a header claiming a huge picture", bomb, {}, "100000 x 100000 pixels"},
      {"garbage", "hello, this is not a picture", {}, "neither PNG nor JPEG"},
      {"nothing", "", {}, "neither PNG nor JPEG"},
      {"a PNG signature alone", small.substr(0, 8), {}, "header"},
      {"a truncated PNG", small.substr(0, small.size() / 2), {}, "does not decode"},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so a warning from an earlier one can't satisfy the check.
    LogCapture log;
    EXPECT_EQ(DecodePicture(c.bytes, c.limits), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.name << ": " << log.All();
  }
}

TEST_F(PictureTest, HeaderSizesOfPngAndJpeg) {
  EXPECT_EQ(FormatOf(Png(Gradient(3, 2))), PictureFormat::Png);
  const std::optional<PictureSize> png = HeaderSize(Png(Gradient(3, 2)));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 3);
  EXPECT_EQ(png->height, 2);
  // Wider than tall, so swapped sides would show: a JPEG frame header stores the height before the
  // width.
  const std::string jpeg = Jpeg(Gradient(30, 20));
  EXPECT_EQ(FormatOf(jpeg), PictureFormat::Jpeg);
  const std::optional<PictureSize> size = HeaderSize(jpeg);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 30);
  EXPECT_EQ(size->height, 20);
  // Cut before the frame header, or a segment length that runs off the end.
  EXPECT_FALSE(HeaderSize(jpeg.substr(0, 20)));
  // Start marker, then a segment whose length says 65535 with nothing behind it.
  EXPECT_FALSE(HeaderSize(std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6)));
}

TEST_F(PictureTest, PixelsGoWithTheLastSprite) {
  ui::SpriteRef sprite = MakeSprite(Gradient(4, 4));
  // The copy has the same path but does not keep the pixels alive; only the reference-counted
  // original does.
  const ui::Sprite copy = *sprite;
  // A weak pointer watches the pixels without holding them, which would spoil the test.
  std::weak_ptr<const Pixels> pixels = PixelsOf(copy);
  EXPECT_FALSE(pixels.expired());
  sprite.reset();
  MakeSprite(Gradient(2, 2));  // making another forgets the unused
  EXPECT_TRUE(pixels.expired());
  LogCapture log;
  // The path of the copy now leads nowhere: the answer is null with a warning.
  EXPECT_EQ(PixelsOf(copy), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no pixels"));
}

}  // namespace
}  // namespace engine::render
