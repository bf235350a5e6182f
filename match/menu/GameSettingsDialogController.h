// SPDX-License-Identifier: MIT
// The settings dialog of the match: background music, sounds, vibration and chat, and a share button that
// invites friends with the player's referral code. It slides in from the left and out again.
//
// On each opening the four toggles show the stored statuses before they are listened to, so setting them
// fires nothing. A change plays BUTTON_CLICK and stores the status; the music toggle also starts or stops
// the music outside "_Game" (inside the match it only stores: the match plays no music).
// Share: BUTTON_CLICK, then ShareApplication (core/outbound/ShareApplication.h) with the subject
// "Let's Play " + the brand name and ShareText().
//
//   GameSettingsDialog   this component
//     BtnOff             a tap beside the panel closes it
//     MainPanel          TxtTitle, Music, Sound, Vibration, Chat (each a toggle row with "Toggle"),
//                        BtnShare, BtnClose in its corner
//
// Lifecycle:
//   OnEnable   moves the dialog over its siblings, sets the toggles, then listens until it is disabled;
//              reads the stored contact data.
#pragma once

#include <string>
#include <string_view>

#include "core/models/InfoModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ludo {

class GameSettingsDialogController final : public ui::DialogController<GameSettingsDialogController> {
 public:
  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnShare;
  engine::Ref<engine::ui::Toggle> ToggleBackgroundSound;
  engine::Ref<engine::ui::Toggle> ToggleSound;
  engine::Ref<engine::ui::Toggle> ToggleVibration;
  engine::Ref<engine::ui::Toggle> ToggleGameChat;
  // The address of the download page in the invitation (a setting).
  std::string InviteDownloadURL;

  void InitDialog();
  void HideDialog();
  // The invitation with the stored profile's referral code.
  std::string ShareText() const;

 private:
  void OnEnable() override;
  void Share();

  ContactModel contactData_;
};

// "GameSettingsDialog" under `parent`, inactive, laid out as the header says.
GameSettingsDialogController& BuildGameSettingsDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
