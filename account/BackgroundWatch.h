// SPDX-License-Identifier: MIT
// The return from the background, told by the engine's pause and focus reports in whatever order they
// come: a report that leaves the app paused or unfocused starts a stay in the background; the first one
// after it that leaves it running and focused ends it.
#pragma once

namespace ludo {

struct BackgroundWatch {
  bool isPaused = false;
  bool hasFocus = false;
  bool wasInBackground = false;

  // Each stores its report and returns true when it ended a stay in the background.
  bool Paused(bool paused) {
    isPaused = paused;
    return Check();
  }
  bool Focused(bool focused) {
    hasFocus = focused;
    return Check();
  }

 private:
  bool Check() {
    if (isPaused || !hasFocus) {
      wasInBackground = true;
      return false;
    }
    const bool returned = wasInBackground;
    wasInBackground = false;
    return returned;
  }
};

}  // namespace ludo
