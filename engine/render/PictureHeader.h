// SPDX-License-Identifier: MIT
// What a picture file's first bytes tell without decoding it, so limits are checked before any work.
#pragma once

#include <optional>
#include <string_view>

namespace engine::render {

enum class PictureFormat { Png, Jpeg, Unknown };

struct PictureSize {
  int width = 0;
  int height = 0;
};

PictureFormat FormatOf(std::string_view bytes);
// The size a PNG or JPEG header declares; nothing for other formats or a header cut short or damaged.
std::optional<PictureSize> HeaderSize(std::string_view bytes);

}  // namespace engine::render
