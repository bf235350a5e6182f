// SPDX-License-Identifier: MIT
// The desktop host's frame loop, shared by the program and the window tests that drive a screen of their own:
// frames at 60 a second from the system clock until the window is closed, the app asks to quit or
// `keepGoing(frame)` says no. With no window the frames draw through the headless backend.
#pragma once

#include <functional>

#include "engine/render/Window.h"
#include "engine/scene/App.h"

namespace ludo {

// The number of frames run.
long RunFrames(engine::App& app, engine::render::Window* window, const std::function<bool(long)>& keepGoing);

}  // namespace ludo
