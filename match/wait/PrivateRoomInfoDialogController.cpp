// SPDX-License-Identifier: MIT
#include "match/wait/PrivateRoomInfoDialogController.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Layout.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/device/ScreenCapture.h"
#include "engine/device/Share.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ludo {

// Shows a private room's data, counts down to an automatic leave and lets the player leave or
// share before that. InitDialog activates the dialog, keeps the data and the callback, fills the
// texts and starts the countdown as its last step. The countdown and the leave button meet in
// OnClickBackToLobby and end in Leave, which hides the dialog and runs the callback. Sharing works
// from the kept copy of the data, so it fits the room of the latest InitDialog.
void PrivateRoomInfoDialogController::InitDialog(const PrivateGameDataModel& data,
                                                 std::function<void()> onBackToLobby) {
  SetActive(true);
  privateGameData = data;
  OnBackToLobby = std::move(onBackToLobby);
  SetText(TxtRoomCode, engine::json::AsString(data.RoomCode));
  SetText(TxtGameMode, engine::json::AsString(data.GameMode));
  SetText(TxtMaxPlayer, engine::json::AsString(data.MaxPlayer));
  StopRoutine(timer_);
  timer_ = StartRoutine(Timer(data.ActionTime));
}

void PrivateRoomInfoDialogController::SetActive(bool value) {
  // Needed for hiding as well as showing: a countdown left running behind a closed dialog would
  // still reach time-up and run OnBackToLobby.
  StopRoutine(timer_);
  if (value) {
    // Active at once, so that the countdown started next runs from its first second.
    Owner().SetActive(true);
    Open(AnimationStyle::Pop);
  } else if (Owner().ActiveSelf()) {
    // Only a dialog that is still active is closed, so a repeated hide starts no second closing
    // animation.
    Close(AnimationStyle::Pop);
  }
}

void PrivateRoomInfoDialogController::OnEnable() {
  Listen(BtnBackToLobby, [this] {
    PlayButtonClick();
    OnClickBackToLobby(false);
  });
  Listen(BtnShare, [this] {
    PlayButtonClick();
    StartRoutine(TakeScreenshotAndShare());
  });
}

engine::Routine PrivateRoomInfoDialogController::Timer(int time) {
  // Zero is shown for a second too: with time = 2 the texts are 2, 1 and 0, and time-up comes
  // after three seconds. A negative time skips the loop.
  for (int left = time; left >= 0; --left) {
    PlaySound(AUDIO::CLOCK_TICK);
    SetText(TxtTimer, std::to_string(left));
    co_await engine::Seconds(1);
  }
  OnClickBackToLobby(true);
}

// The common end of time-up and a confirmed leave. The hiding is started before the callback runs.
void PrivateRoomInfoDialogController::Leave() {
  SetActive(false);
  RunAction(OnBackToLobby);
}

void PrivateRoomInfoDialogController::OnClickBackToLobby(bool IsTimeOut) {
  if (IsTimeOut) {
    Leave();
    return;
  }
  // Without a dialog manager there is no way to ask, so the tap leaves at once instead of doing
  // nothing.
  ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get();
  if (dialogs == nullptr) {
    Leave();
    return;
  }
  dialogs->ShowConfirmationDialog("Message", kLeaveMessage, "Yes", "No",
                                  engine::BindWeak(this, &PrivateRoomInfoDialogController::Leave), [] {});
}

std::string PrivateRoomInfoDialogController::ShareText() const {
  return "I want to play Ludo Korvanta with you!Please install from\n" + InviteDownloadURL +
         "\nStart game and go to Private Mode and enter Room code: " +
         engine::json::AsString(privateGameData.RoomCode) +
         "\nGame Mode: " + engine::json::AsString(privateGameData.GameMode) +
         "\nMax Player: " + engine::json::AsString(privateGameData.MaxPlayer);
}

engine::Routine PrivateRoomInfoDialogController::TakeScreenshotAndShare() {
  // The picture is taken from the screen, so the frame has to be finished first.
  co_await engine::EndOfFrame();
  const std::optional<std::filesystem::path> file = ApplicationManager::CacheFile(kShareFile);
  // The path is tested first: without a cache file no capture is tried, and either failure ends
  // the routine before the share opens.
  if (!file || !engine::device::ScreenCapture::Current().CaptureToPng(*file)) {
    engine::LogWarning("PrivateRoomInfoDialog: no screenshot to share");
    co_return;
  }
  engine::device::Share::Current().Open(
      {"Let's Play " + engine::json::AsString(PreferenceManager::GetContactUsData().BrandName), ShareText(),
       *file});
}

PrivateRoomInfoDialogController& BuildPrivateRoomInfoDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(
      parent, {.name = "PrivateRoomInfoDialog", .title = true, .titleText = "Private Room"});
  auto& dialog = frame.Add<PrivateRoomInfoDialogController>();
  dialog.TxtRoomCode = frame.body.AddText("TxtRoomCode", ui::kTheme.title);
  dialog.TxtGameMode = frame.body.AddText("TxtGameMode", ui::kTheme.body);
  dialog.TxtMaxPlayer = frame.body.AddText("TxtMaxPlayer", ui::kTheme.body);
  dialog.TxtTimer = frame.body.AddText("TxtTimer", ui::kTheme.heading);
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnBackToLobby = buttons.AddButton("BtnBackToLobby", "Leave");
  dialog.BtnShare = buttons.AddButton("BtnShare", "Share");
  return dialog;
}

}  // namespace ludo
