// SPDX-License-Identifier: MIT
// A sound file and what its header tells without decoding it. Backends decode it when it first plays.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::audio {

struct AudioClip {
  // The file name without its extension, as spelt on disk ("ButtonClick").
  std::string name;
  std::filesystem::path path;
  // Seconds.
  double length = 0;

  // Only PCM WAV files.
  static constexpr std::array<std::string_view, 1> kResourceExtensions{"wav"};
  // Reads the WAV header; nothing, with a logged warning, for a file that is not readable PCM WAV.
  static std::optional<AudioClip> FromResourceFile(const std::filesystem::path& file);
};

}  // namespace engine::audio
