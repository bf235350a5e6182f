// SPDX-License-Identifier: MIT
// The private room's dialog: room code, mode and player count as event 15 gives them, a countdown after
// which the client leaves, a leave button with a confirmation and a share button.
//
// Countdown: ActionTime, ActionTime - 1 .. 0, each shown for a second with a tick, then time-up (hide and
// OnBackToLobby); a negative ActionTime is time-up at once. Each InitDialog restarts it.
// Leave: "The room will be closed if you leave. Leave anyway?"; "Yes" hides the dialog and runs
// OnBackToLobby, "No" changes nothing (the countdown runs on).
// Share: at the frame's end the screen goes to "shared img.png" in the cache folder and the share opens
// with it, "Let's Play " and the brand name as subject, and the invitation with the room's code, mode and
// player count (the download address is InviteDownloadURL). A failed capture is logged and shares nothing.
//
//   PrivateRoomInfoDialog   this component
//     MainPanel             TxtTitle, TxtRoomCode, TxtGameMode, TxtMaxPlayer, TxtTimer,
//                           Buttons (BtnBackToLobby, BtnShare)
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class PrivateRoomInfoDialogController final : public ui::DialogController<PrivateRoomInfoDialogController> {
 public:
  static constexpr std::string_view kShareFile = "shared img.png";
  static constexpr std::string_view kLeaveMessage = "The room will be closed if you leave. Leave anyway?";

  engine::Ref<engine::ui::Button> BtnBackToLobby;
  engine::Ref<engine::ui::Button> BtnShare;
  engine::Ref<engine::ui::Text> TxtRoomCode;
  engine::Ref<engine::ui::Text> TxtGameMode;
  engine::Ref<engine::ui::Text> TxtMaxPlayer;
  engine::Ref<engine::ui::Text> TxtTimer;
  PrivateGameDataModel privateGameData;
  std::function<void()> OnBackToLobby;
  // The address of the download page in the invitation.
  std::string InviteDownloadURL;

  void InitDialog(const PrivateGameDataModel& data, std::function<void()> onBackToLobby);
  // Stops the countdown before showing or hiding.
  void SetActive(bool value);
  // Time-up (true) leaves at once; the button (false) asks first.
  void OnClickBackToLobby(bool IsTimeOut);
  // The invitation text for the room.
  std::string ShareText() const;

 private:
  void OnEnable() override;
  engine::Routine Timer(int time);
  engine::Routine TakeScreenshotAndShare();
  void Leave();

  engine::RoutineHandle timer_;
};

// "PrivateRoomInfoDialog" under `parent`, inactive, laid out as the header says.
PrivateRoomInfoDialogController& BuildPrivateRoomInfoDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
