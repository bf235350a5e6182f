// SPDX-License-Identifier: MIT
// The machine's monotonic clock, for code that waits on another process in real time: the stand-in
// server's loop, and the tests and benches that wait for it or for a child over sockets and pipes. The
// app never reads it: its timers run on the engine clock (Clock.h), and the desktop loop measures its frames
// itself (app/FrameLoop.cpp).
#pragma once

#include <chrono>

namespace engine {

using MachineClock = std::chrono::steady_clock;

}  // namespace engine
