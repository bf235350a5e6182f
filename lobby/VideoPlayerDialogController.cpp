// SPDX-License-Identifier: MIT
#include "lobby/VideoPlayerDialogController.h"

#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/device/VideoPlayer.h"
#include "engine/scene/Object.h"

namespace ludo {

// Plays a how-to video behind the shared data loader and makes sure that only the current playback
// may take the loader away. Each play gets a number that travels with the player's callback, and
// each deactivation moves the count on, so a late start finds a different number and is ignored.
void VideoPlayerDialogController::InitDialog(std::string_view videoUrl) {
  Owner().SetAsLastSibling();
  Owner().SetActive(true);
  Listen(BtnSkip, &VideoPlayerDialogController::HideDialog);
  dialogs::ShowDataLoader();
  url = std::string(videoUrl);
  SetText(TxtStatus, kPlaying);
  // Counted before Play is called, so a start reported from inside that call already matches. The
  // first play is 1; closing makes the count 2, and a start still to come for 1 does nothing.
  const std::uint64_t playback = ++playback_;
  const bool played = engine::device::VideoPlayer::Current().Play(
      url, [self = engine::Ref<VideoPlayerDialogController>(this), playback] {
        if (VideoPlayerDialogController* dialog = self.Get()) {
          dialog->OnPlaybackStarted(playback);
        }
      });
  if (!played) {
    // The loader would cover Skip, the one way out.
    dialogs::HideDataLoader();
    SetText(TxtStatus, kRefused);
    engine::LogWarning("Video: the player refused the how-to video");
  }
}

void VideoPlayerDialogController::HideDialog() {
  engine::device::VideoPlayer::Current().Stop();
  dialogs::HideDataLoader();
  Owner().SetActive(false);
}

void VideoPlayerDialogController::OnDialogDisabled() {
  // Without this step, a start reported after closing could hide a loader that another dialog has
  // shown since.
  ++playback_;
}

void VideoPlayerDialogController::OnPlaybackStarted(std::uint64_t playback) {
  if (playback == playback_) {
    dialogs::HideDataLoader();
  }
}

VideoPlayerDialogController& BuildVideoPlayerDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "VideoPlayerDialog", .title = true, .titleText = "How to Play"});
  auto& dialog = frame.Add<VideoPlayerDialogController>();
  frame.body.AddImage("ImgVideo", "UI/Info/video", ui::kTheme.icon);
  dialog.TxtStatus =
      frame.body.AddText("TxtStatus", ui::kTheme.message, VideoPlayerDialogController::kPlaying);
  ui::Row buttons = frame.body.AddRow("Buttons");
  dialog.BtnSkip = buttons.AddButton("BtnSkip", "Skip");
  return dialog;
}

}  // namespace ludo
