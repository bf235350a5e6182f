// SPDX-License-Identifier: MIT
// Shares the application through the engine's share (engine/device/Share.h): without the network the
// toast "Please check internet connection!" and nothing else; otherwise the sprite "app_icon" is written
// as "capture.png" to the cache folder and the share opens with it, the subject and the text. A picture
// that cannot be written is logged and shares nothing.
#pragma once

#include <string_view>

namespace ludo {

inline constexpr std::string_view kShareFile = "capture.png";

void ShareApplication(std::string_view subject, std::string_view text);

}  // namespace ludo
