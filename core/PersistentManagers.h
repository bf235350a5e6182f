// SPDX-License-Identifier: MIT
// The managers that the first screen creates and every later screen leans on: sound, the shared dialogs
// and toasts, the application manager and the UI scale. Each keeps its own root across screen loads.
#pragma once

namespace ludo {

// Builds them once; a second call (a second load of the first screen) builds nothing.
void BuildPersistentManagers();

}  // namespace ludo
