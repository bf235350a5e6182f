// SPDX-License-Identifier: MIT
// The player against one or three computer players. InitDialog pops the dialog open (active from the
// animation's start) with a fresh COMPUTER, CLASSIC, red table of two players and wires the listeners;
// they are removed when the dialog is deactivated. The colour toggles show red again on each opening, so
// what shows is what the table holds. Start builds the seats ("You" at position 0, the bots after it)
// and hands over to the match (LocalGameStart.h); with no count toggle on it refuses with a toast and
// stays open.
//
// Sounds: every button and toggle clicks, a toggle also when it goes off.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ludo {

class PlayVsComputerGameSettingsController final
    : public ui::DialogController<PlayVsComputerGameSettingsController> {
 public:
  engine::Ref<engine::ui::Button> BtnBack;
  engine::Ref<engine::ui::Button> BtnStart;
  engine::Ref<engine::ui::Toggle> ToggleTwoPlayers;
  engine::Ref<engine::ui::Toggle> ToggleFourPlayers;
  engine::Ref<engine::ui::Toggle> ToggleRed;
  engine::Ref<engine::ui::Toggle> ToggleGreen;
  engine::Ref<engine::ui::Toggle> ToggleBlue;
  engine::Ref<engine::ui::Toggle> ToggleYellow;

  TableInfoModel tableInfo;
  // The stored profile as read at opening (the guest profile when none is stored).
  UserProfileModel userProfile;

  void InitDialog();
  // Two players on, four off, MaxPlayer 2; red on, the other colours off.
  void ResetFields();
  void InitListner();
  // Pops closed, then deactivates the dialog.
  void HideDialog();

 private:
  void OnBack();
  void OnTwoPlayers(bool isOn);
  void OnFourPlayers(bool isOn);
  void ChooseColor(bool isOn, PinColor color);
  void OnStart();
  std::vector<LPlayerData> Seats() const;
};

// The dialog "PlayVsComputerGameSettingsDialog" under `parent`, inactive: "MainPanel" with "TxtTitle",
// the count toggles in the group "PlayersCount", "TxtColor" and the colour toggles in the group "PinColor",
// and "Buttons" with "BtnBack" and "BtnStart".
PlayVsComputerGameSettingsController& BuildPlayVsComputerGameSettingsDialog(
    engine::ui::RectTransform& parent);

}  // namespace ludo
