// SPDX-License-Identifier: MIT
// The one reading of a server's picture value (`PicUrl`) for every place that shows a player's picture:
// seats, home panels, the wait panel's slots, the tournament's high-score holder and the result rows.
#pragma once

#include <string>
#include <string_view>

namespace ludo {

// The avatar shown for a value that names no picture we may load.
inline constexpr std::string_view kDefaultPlayerPicture = "user-profile";

// A value of 6 characters or fewer names a built-in avatar ("3" is "default/User/3") when it is letters,
// digits, '_' or '-'; any other short value gives the default avatar. A longer value is an address, kept
// when it is http or https (any letter case) and the default avatar otherwise. An empty value gives the
// default avatar.
std::string PlayerPicturePath(std::string_view PicUrl);

}  // namespace ludo
