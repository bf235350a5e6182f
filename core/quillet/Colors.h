// SPDX-License-Identifier: MIT
// Colours for rich text. Members up to yellow are written by their own name; the bold ones and hintgreen
// by a colour code (see Extensions::Colored).
#pragma once

#include "engine/json/Enum.h"

namespace Quillet {

ENGINE_ENUM(Colors, int, aqua = 0, black = 1, blue = 2, brown = 3, cyan = 4, darkblue = 5, fuchsia = 6,
            green = 7, grey = 8, lightblue = 9, lime = 10, magenta = 11, maroon = 12, navy = 13, olive = 14,
            purple = 15, red = 16, silver = 17, teal = 18, white = 19, yellow = 20, boldYellow = 21,
            boldGreen = 22, boldRed = 23, boldBlue = 24, hintgreen = 25)

}  // namespace Quillet
