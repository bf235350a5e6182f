// SPDX-License-Identifier: MIT
// Pass-and-play set-up: two to four people share the phone, one typed name a seat. InitDialog pops the
// dialog open (active from the animation's start) with a fresh LOCAL, CLASSIC, red table of two players
// and wires the listeners; they are removed, and the four name fields emptied, when the dialog is
// deactivated. Start builds the seats (the red row first, then green, yellow and blue, as the count
// shows them; an empty field takes the seat's default name) and hands over to the match
// (LocalGameStart.h); with no count toggle on it refuses with a toast and stays open.
//
// Sounds: back, start and the two- and four-players toggles click; the three-players toggle does not.
#pragma once

#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/models/MatchPlayerModels.h"
#include "core/models/TableInfoModel.h"
#include "core/models/UserProfileModel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ludo {

class PlayOfflineSettingsController final : public ui::DialogController<PlayOfflineSettingsController> {
 public:
  // The default name of the fourth (blue) seat; the others are "Player1" to "Player3".
  static constexpr std::string_view kFourthPlayerName = "Player4";
  // Characters a typed name may have.
  static constexpr int kNameLimit = 15;

  engine::Ref<engine::ui::Button> BtnBack;
  engine::Ref<engine::ui::Button> BtnStart;
  engine::Ref<engine::ui::Toggle> ToggleTwoPlayers;
  engine::Ref<engine::ui::Toggle> ToggleThreePlayers;
  engine::Ref<engine::ui::Toggle> ToggleFourPlayers;
  engine::Ref<engine::Object> Red;
  engine::Ref<engine::Object> Green;
  engine::Ref<engine::Object> Blue;
  engine::Ref<engine::Object> Yellow;
  engine::Ref<engine::ui::InputField> InputFieldRedPlayerName;
  engine::Ref<engine::ui::InputField> InputFieldGreenPlayerName;
  engine::Ref<engine::ui::InputField> InputFieldBluePlayerName;
  engine::Ref<engine::ui::InputField> InputFieldYellowPlayerName;

  TableInfoModel tableInfo;
  // The stored profile as read at opening (the guest profile when none is stored).
  UserProfileModel userProfile;

  void InitDialog();
  // Shows the rows of the count (TWO: red and yellow; THREE: all but blue) and sets MaxPlayer.
  void ManagePlayers(PlayersCount playersCount);
  // Two players on, three and four off, then ManagePlayers(TWO).
  void ResetFields();
  void InitListner();
  // Pops closed, then deactivates the dialog.
  void HideDialog();

 private:
  void OnDialogDisabled() override;
  void OnBack();
  void OnTwoPlayers(bool isOn);
  void OnThreePlayers(bool isOn);
  void OnFourPlayers(bool isOn);
  void OnStart();
  std::vector<LPlayerData> Seats() const;
};

// The dialog "PlayOfflineSettingsDialog" under `parent`, inactive: "MainPanel" with "TxtTitle", the count
// toggles in the group "PlayersCount", the rows "Red", "Green", "Yellow", "Blue" with their name fields, and
// "Buttons" with "BtnBack" and "BtnStart".
PlayOfflineSettingsController& BuildPlayOfflineSettingsDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
