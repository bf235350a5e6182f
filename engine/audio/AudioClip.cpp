// SPDX-License-Identifier: MIT
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"

namespace engine::audio {
namespace {

// Works out how long a WAV file lasts by walking its RIFF chunks, without reading the samples.
// FromResourceFile opens the file and passes it to ReadLength, which checks the header, keeps the
// format chunk and computes the length once it meets the data chunk. A failure leaves its reason
// in `why`, which ends up in the one warning logged.
constexpr std::uint16_t kPcm = 1;

// Starts at the last byte so that the first ends up lowest, whatever the host's byte order: 44 AC
// 00 00 gives 0xAC44, which is 44100. `count` is at most 4, the width of the result.
std::uint32_t Little(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
};

// The length in seconds, or why the file is not taken.
std::optional<double> ReadLength(std::ifstream& in, std::uintmax_t fileSize, std::string& why) {
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
      std::string_view(reinterpret_cast<char*>(header), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(header) + 8, 4) != "WAVE") {
    why = "not a RIFF WAVE file";
    return std::nullopt;
  }
  std::optional<Format> format;
  std::uintmax_t offset = sizeof header;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
    // Now the position of the chunk's body, 12 + 8 = 20 for the first chunk.
    offset += sizeof chunk;
    const std::string_view id(reinterpret_cast<char*>(chunk), 4);
    const std::uint32_t size = Little(chunk + 4, 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
        why = "short format chunk";
        return std::nullopt;
      }
      format =
          Format{static_cast<std::uint16_t>(Little(fmt, 2)), static_cast<std::uint16_t>(Little(fmt + 2, 2)),
                 Little(fmt + 4, 4), static_cast<std::uint16_t>(Little(fmt + 12, 2))};
      // Skips what a longer format chunk holds beyond the 16 bytes read. RIFF pads odd chunks to
      // an even length, so a size of 17 moves on by 18.
      in.seekg(static_cast<std::streamoff>(offset + size + (size & 1)));
    } else if (id == "data") {
      if (!format) {
        why = "sound data before its format";
        return std::nullopt;
      }
      if (format->tag != kPcm) {
        why = "not PCM";
        return std::nullopt;
      }
      if (format->channels == 0 || format->sampleRate == 0 || format->blockAlign == 0) {
        why = "empty format";
        return std::nullopt;
      }
      // A cut-off file plays what it has.
      const std::uintmax_t bytes = std::min<std::uintmax_t>(size, fileSize - offset);
      // The integer division drops an incomplete last frame. 176400 bytes at 4 per frame and 44100
      // frames a second give 1 second.
      return static_cast<double>(bytes / format->blockAlign) / format->sampleRate;
    } else {
      in.seekg(static_cast<std::streamoff>(offset + size + (size & 1)));
    }
    // Keeps step with the seeks above; the data branch needs it to know how many bytes the file
    // has left.
    offset += size + (size & 1);
  }
  why = "no sound data";
  return std::nullopt;
}

}  // namespace

std::optional<AudioClip> AudioClip::FromResourceFile(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code this overload does not throw, so a missing file ends in the warning below.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  // Stands when ReadLength is not reached; otherwise ReadLength replaces it on failure.
  std::string why = "cannot read it";
  if (!error && in) {
    if (const std::optional<double> length = ReadLength(in, size, why)) {
      return AudioClip{file.stem().string(), file, *length};
    }
  }
  LogWarning("audio: " + file.string() + " is not taken: " + why);
  return std::nullopt;
}

}  // namespace engine::audio
