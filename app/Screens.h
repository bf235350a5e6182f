// SPDX-License-Identifier: MIT
// The program's screens as the host registers them: "_Splash" with the managers every later screen uses and
// the server link beside them (core cannot reach net, so they are put together here), and the screens that
// follow it. Tests of the whole client register the same.
#pragma once

#include "core/Settings.h"
#include "engine/scene/App.h"

namespace ludo {

void RegisterScreens(engine::App& app, const Settings& settings);

}  // namespace ludo
