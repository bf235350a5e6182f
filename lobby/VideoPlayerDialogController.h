// SPDX-License-Identifier: MIT
// A how-to video, played by the device's video player (engine/device/VideoPlayer.h; the desktop's hands
// it to the browser).
//
//   InitDialog(url)  to the front, active, the data loader shown, the video played; the loader goes when
//                    playback starts. A video the player refuses (not an http or https address, or the
//                    opener failing) hides the loader at once, so that it keeps no tap from Skip, says so in
//                    TxtStatus and is logged.
//   BtnSkip          stops the video, hides the data loader and deactivates the dialog.
// Deactivated, it drops the skip listener and any start still to come.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class VideoPlayerDialogController final : public ui::DialogController<VideoPlayerDialogController> {
 public:
  static constexpr std::string_view kPlaying = "The video plays in your browser.";
  static constexpr std::string_view kRefused = "This video cannot be played.";

  engine::Ref<engine::ui::Button> BtnSkip;
  engine::Ref<engine::ui::Text> TxtStatus;
  // The address last played.
  std::string url;

  void InitDialog(std::string_view videoUrl);
  void HideDialog();

 private:
  void OnDialogDisabled() override;
  void OnPlaybackStarted(std::uint64_t playback);

  // Counts the plays and the closes: a start reported for an older one is not this one's.
  std::uint64_t playback_ = 0;
};

// "VideoPlayerDialog" under `parent`, inactive: "MainPanel" with "TxtTitle" ("How to Play"), "TxtStatus"
// and "Buttons" holding "BtnSkip".
VideoPlayerDialogController& BuildVideoPlayerDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
