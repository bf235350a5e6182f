// SPDX-License-Identifier: MIT
// The matchmaking wait panel of an online table: the mode and entry amount, a two- or four-player layout of
// slots (SearchingPlayer) that spin until players take them, the room countdown of event 15 ("mm:ss", one
// tick a second) and, when the match starts, the stakes flown to the layout's coin box.
//
// Slots: two players use slot 0 for HomeIndex 0 and slot 1 for any other, slot 1 spinning from the start;
// more players fill slot HomeIndex and start the next one spinning (slots 1 to 3, never past MaxPlayer).
// A player who leaves sets the slot back to spinning.
//
// Waiting music: while the panel is active ToggleSound shows the stored audio status (set without firing)
// and SEARCHING_PLAYER plays when it is on; the toggle plays BUTTON_CLICK, stores the status and plays or
// stops the music. Inactive: the listener is gone and the music stops.
//
//   SearchingPanel        this component; ends the music when inactive
//     Panel               TxtGameConfig, ToggleSound
//       TwoPlayerPanel    Slots (2 SearchingPlayer), CoinBox, TxtTimer
//       FourPlayerPanel   Slots (4), CoinBox, TxtTimer
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/TableInfoModel.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace ludo {

class SearchingPlayer;

class SearchingPanelController final : public ui::DialogController<SearchingPanelController> {
 public:
  static constexpr double kCollectSeconds = 2;
  static constexpr double kCoinBoxSeconds = 0.2;

  engine::Ref<engine::ui::Text> TxtGameConfig;
  engine::Ref<engine::ui::Toggle> ToggleSound;
  engine::Ref<engine::Object> TwoPlayerPanel;
  engine::Ref<engine::Object> FourPlayerPanel;
  std::vector<engine::Ref<SearchingPlayer>> searchingPlayers_2;
  std::vector<engine::Ref<SearchingPlayer>> searchingPlayers_4;
  engine::Ref<engine::ui::RectTransform> CoinBox_2;
  engine::Ref<engine::ui::RectTransform> CoinBox_4;
  engine::Ref<engine::ui::Text> TxtTimer_2;
  engine::Ref<engine::ui::Text> TxtTimer_4;
  TableInfoModel data;
  bool IsActive = false;
  int MaxPlayer = 2;
  // The chosen layout's.
  std::vector<engine::Ref<SearchingPlayer>> searchingPlayers;
  engine::Ref<engine::ui::RectTransform> CoinBox;
  engine::Ref<engine::ui::Text> TxtTimer;

  // Shows the panel for the table: "{mode} > Entry Amount :{BetAmount}" and its layout.
  void InitDialog(const TableInfoModel& table);
  void SetActive(bool value);
  // Counts TotalSeconds down to 0 in TxtTimer, replacing a running countdown; negative shows nothing.
  void SetRoomTimer(int TotalSeconds);
  void OnJoinPlayer(int HomeIndex, std::string_view PicUrl, std::string_view Name);
  void OnLeftPlayer(int HomeIndex);
  // Stops the music; when the panel is active, flies the stakes of every slot in use to the coin box,
  // then 2 s later calls OnGameStart and hides the panel. Nothing more when it is not active.
  void OnGameStart(std::function<void()> OnGameStart);
  // Slot 1 starts spinning.
  void PlayerPositionAnim();

  // "mm:ss" of the minutes and seconds in n (hours are not shown).
  static std::string TimerText(int seconds);

 private:
  void OnEnable() override;
  void OnDialogDisabled() override;
  void OnSoundChanged(bool on);
  SearchingPlayer* Slot(int index) const;
  engine::Routine StartTime(int TotalSeconds);
  engine::Routine CollectBetAmount(std::function<void()> OnGameStart);

  engine::RoutineHandle timer_;
};

// "SearchingPanel" under `parent`, inactive, laid out as the header says.
SearchingPanelController& BuildSearchingPanel(engine::ui::RectTransform& parent);

}  // namespace ludo
