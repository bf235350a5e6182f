// SPDX-License-Identifier: MIT
// Puts seats on corners: seat i of `players` goes to anchor i of `PlayerPositions` (walked together; the
// anchors must be at least as many). Each seat's profile, dice panel, dice, extra-roll banner, Turbo numbers,
// ready mark and skip marks move to the anchor's places (world positions, over `AnimateSpeed` seconds), its
// hand pointers rest on the anchor's pointer places, and it takes the anchor's chat side and corner
// (HomePosition). Run it as a routine: everything is assigned in its first step, inside StartRoutine; it then
// waits one frame and ends.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace ludo {

class LPlayerController;
class LPlayerPositionController;

engine::Routine SetPlayerTransformPosition(
    std::vector<engine::Ref<LPlayerController>> players,
    std::vector<engine::Ref<LPlayerPositionController>> PlayerPositions, float AnimateSpeed);

}  // namespace ludo
