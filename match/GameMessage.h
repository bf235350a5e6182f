// SPDX-License-Identifier: MIT
// The match's message area on "_Game": the server's flash messages (event 4) as one toast at a time, or as
// a waiting message that stays until it is hidden, with an optional countdown after the text.
//
//   GameMessage               stretched over the canvas, above the board and the seats
//     Toast                   the toast template (inactive; shown toasts are made beside it)
//     GameWaitingToastPanel   a dark band across the board, TxtWaitingMessage on it; inactive
//
// Main thread only; the countdown is a routine of this component and stops with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/ToastController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class GameMessage final : public engine::Component {
 public:
  engine::Ref<ToastController> Toast;
  engine::Ref<engine::Object> GameWaitingToastPanel;
  engine::Ref<engine::ui::Text> TxtWaitingMessage;
  // The toasts shown and not yet cleared.
  std::vector<engine::Ref<engine::Object>> ToastObjectList;
  // True while a waiting countdown runs.
  bool IsEnableGameToast = false;

  // Hides the waiting message, then shows Message on a new toast in place of the last one.
  void ShowToast(std::string_view Message, bool IsAutoHide);
  // Shows the waiting panel with Message. With WaitSeconds above 0 a countdown replaces the running one:
  // once a second, WaitSeconds down to 0, a CLOCK_TICK and Message followed by the number; the panel then
  // stays at 0.
  void ShowGameWaitingToast(std::string_view Message, int WaitSeconds);
  // Stops the countdown and hides the waiting panel.
  void HideGameWaitingToast();

 private:
  engine::Routine Countdown(std::string Message, int WaitSeconds);

  engine::RoutineHandle countdown_;
};

// Builds the message area as above, last under `canvas` so that it draws over what came before.
GameMessage& BuildGameMessage(engine::ui::RectTransform& canvas);

}  // namespace ludo
