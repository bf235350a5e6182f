// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/storage/TestFiles.h"

namespace engine::audio {
namespace {

using storage::testing::TemporaryFolder;
using storage::testing::WriteFile;

// Builds WAV files byte by byte and checks which of them AudioClip accepts and the length it
// reads. Le writes numbers with the lowest byte first, Chunk frames a body, Fmt describes the
// samples and Riff wraps the result, so a case can break a single part of the format. The files go
// to a temporary folder and are loaded either directly or by name through Resources.
std::string Le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    out += static_cast<char>((value >> (8 * i)) & 0xff);
  }
  return out;
}

// The declared size is separate from the body, so that a file can claim more data than it holds.
std::string Chunk(std::string_view id, std::string_view body, std::uint32_t declared) {
  std::string chunk = std::string(id) + Le(declared, 4) + std::string(body);
  // RIFF chunks start at even offsets. The padding byte is not part of the declared size: "abc"
  // declares 3 but takes 8 + 3 + 1 = 12 bytes.
  if (body.size() % 2 == 1) {
    chunk += '\0';
  }
  return chunk;
}

std::string Chunk(std::string_view id, std::string_view body) {
  return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

std::string Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  // Bytes for one sample across all channels: 16-bit stereo gives 2 * 16 / 8 = 4, and at 44100 Hz
  // a byte rate of 176400.
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  return Chunk("fmt ",
               Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2));
}

std::string Riff(std::string_view chunks) {
  // The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes before
  // them.
  return "RIFF" + Le(static_cast<std::uint32_t>(chunks.size() + 4), 4) + "WAVE" + std::string(chunks);
}

TEST(AudioClipTest, ReadsTheLengthFromTheWavHeader) {
  const std::string mono = Fmt(1, 1, 22050, 16);
  // Length is data bytes divided by byte rate: 22050 / 44100 = 0.5 for the first case. The cut-off
  // file declares 441000 bytes, which would be 10 seconds, but holds 4410, so 0.1 is expected. No
  // length means that the file must be refused.
  const struct {
    const char* label;
    std::string bytes;
    std::optional<double> length;
  } cases[] = {
      {"mono 22050 Hz", Riff(mono + Chunk("data", std::string(22050, '\0'))), 0.5},
      {"stereo 44100 Hz", Riff(Fmt(1, 2, 44100, 16) + Chunk("data", std::string(176400, '\0'))), 1.0},
      {"8-bit", Riff(Fmt(1, 1, 8000, 8) + Chunk("data", std::string(2000, '\0'))), 0.25},
      {"other chunks first, odd sizes padded",
       Riff(Chunk("LIST", "abc") + mono + Chunk("fact", "12345") + Chunk("data", std::string(4410, '\0'))),
       0.1},
      {"cut off: what is there", Riff(mono + Chunk("data", std::string(4410, '\0'), 441000)), 0.1},
      {"not RIFF", "RIFX" + Riff(mono).substr(4), std::nullopt},
      {"not WAVE", "RIFF" + Le(4, 4) + "AVI ", std::nullopt},
      {"float samples", Riff(Fmt(3, 1, 22050, 32) + Chunk("data", std::string(400, '\0'))), std::nullopt},
      {"no channels", Riff(Fmt(1, 0, 22050, 16) + Chunk("data", std::string(400, '\0'))), std::nullopt},
      {"no sample rate", Riff(Fmt(1, 1, 0, 16) + Chunk("data", std::string(400, '\0'))), std::nullopt},
      {"data before format", Riff(Chunk("data", std::string(400, '\0')) + mono), std::nullopt},
      {"short format", Riff(Chunk("fmt ", "1234") + Chunk("data", "ab")), std::nullopt},
      {"no data", Riff(mono), std::nullopt},
      {"empty file", "", std::nullopt},
  };
  TemporaryFolder folder;
  for (const auto& c : cases) {
    const auto file = folder.Path() / "Clip.wav";
    WriteFile(file, c.bytes);
    // A new capture for each case, so that a warning from an earlier file cannot satisfy the
    // check.
    testing::LogCapture log;
    const std::optional<AudioClip> clip = AudioClip::FromResourceFile(file);
    // Stops the test on a mismatch, because the length expected is read below whenever a clip came
    // back.
    ASSERT_EQ(clip.has_value(), c.length.has_value()) << c.label;
    if (clip) {
      EXPECT_NEAR(clip->length, *c.length, 1e-9) << c.label;
      EXPECT_EQ(clip->name, "Clip");
      EXPECT_EQ(clip->path, file);
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Clip.wav is not taken")) << c.label;
    }
  }
}

TEST(AudioClipTest, LoadsThroughResources) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.Path() / "Sounds");
  WriteFile(folder.Path() / "Sounds/DiceRoll.wav",
            Riff(Fmt(1, 1, 22050, 16) + Chunk("data", std::string(44100 / 5, '\0'))));
  Resources::SetRootForTesting(folder.Path());

  // Lower case and without the extension, yet it must find DiceRoll.wav. Its 8820 bytes at 44100
  // per second last 0.2 seconds.
  const std::optional<AudioClip> clip = Resources::Load<AudioClip>("sounds/diceroll");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "DiceRoll") << "named as spelt on disk";
  EXPECT_NEAR(clip->length, 0.2, 1e-9);

  testing::LogCapture log;
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing found for \"Sounds/Nothing\""));
  // The root is set through a static call and outlives this test, while the temporary folder does
  // not, so the override is taken back.
  Resources::SetRootForTesting(std::nullopt);
}

}  // namespace
}  // namespace engine::audio
