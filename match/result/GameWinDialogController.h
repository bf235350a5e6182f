// SPDX-License-Identifier: MIT
// The result dialog of a match with a winner (event 13, or the end of a local match): the win or lose
// picture, the table's lines, one WinnerItem row per entry, help through the messenger and the way back to
// the lobby, by the button or by itself.
//
// InitDialog fills and opens it:
//   TxtGameMode "Game Mode: " and the GameMode member's name; TxtPlayers "{players} Players"; TxtWinners
//   "1 Winner", always; TxtGameId "Game ID: " and the game id.
//   The rows, in list order (rows of an earlier showing are reused or hidden); the own rank is the Rank of
//   the entry whose UserId is the stored profile's.
//   A local game shows the victory banner (WinLosePanel) in the picture's place; otherwise own rank 1
//   shows "you_win" with both confetti emitters playing, anything else "you_lose" (an own user missing
//   from the list, or an empty list, too).
//   The automatic return restarts: whole seconds from 0 to 30 when the first entry's WinAmt is not 0, else
//   (an empty list too) to 40, then the leave.
// Leaving is one-shot per showing: BtnBackToLobby (click sound) or the automatic return stops the other,
// stops the confetti (RestWinPartical) and runs OnBackToLobby once; a second tap or a late timer does
// nothing more. BtnNeedHelp (click sound) opens the support chat about GameId (WhatsAppOpener). The buttons
// are listened to while the dialog is active.
//
//   GameWinDialog          this component, the backdrop
//     MainPanel            the body column:
//       StatusBox          ImgWinningStatus, WinLosePanel (CongratulationAnim)
//       TxtGameMode, TxtPlayers, TxtWinners, TxtGameId
//       Winners            the rows (a list view; Content/Row0.. each a WinnerItem)
//       Buttons            BtnNeedHelp, BtnBackToLobby
//     WinPartical1, WinPartical2    confetti over the left and right halves
// Main thread only; the return is a routine of this component and ends with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/ui/DialogController.h"
#include "core/ui/ListView.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "match/MatchEventModels.h"
#include "match/result/WinnerItem.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ludo {

class CongratulationAnim;
class WinParticles;

class GameWinDialogController final : public ui::DialogController<GameWinDialogController> {
 public:
  static constexpr std::string_view kWinSprite = "you_win";
  static constexpr std::string_view kLoseSprite = "you_lose";
  // Seconds before the return to the lobby: a match with a prize, and one without.
  static constexpr int kPaidReturn = 30;
  static constexpr int kFreeReturn = 40;

  engine::Ref<engine::ui::Button> BtnNeedHelp;
  engine::Ref<engine::ui::Button> BtnBackToLobby;
  engine::Ref<engine::ui::Text> TxtGameMode;
  engine::Ref<engine::ui::Text> TxtPlayers;
  engine::Ref<engine::ui::Text> TxtWinners;
  engine::Ref<engine::ui::Text> TxtGameId;
  engine::Ref<engine::ui::Image> ImgWinningStatus;
  engine::Ref<WinParticles> winPartical_1;
  engine::Ref<WinParticles> winPartical_2;
  engine::Ref<CongratulationAnim> WinLosePanel;
  std::vector<LWinningDataModel> dataList;
  std::string GameId;
  std::function<void()> OnBackToLobby;
  // The rows (set by the builder).
  std::optional<ui::ListView<LWinningDataModel, engine::Ref<WinnerItem>>> items;

  void InitDialog(const std::vector<LWinningDataModel>& dataList, std::function<void()> OnBackToLobby,
                  int gameMode, int players, std::string_view gameid, bool IsLocalGame);
  // Stops both confetti emitters; their objects stay active.
  void RestWinPartical();
  // The rows shown, in order.
  std::vector<WinnerItem*> ShownItems() const;
  // The return's length for a result list: 30 s when the first entry has a prize, else 40 s.
  static int ReturnSeconds(const std::vector<LWinningDataModel>& dataList);

 private:
  void OnEnable() override;
  engine::Routine AutoBackToLobby(int seconds);
  void Leave();
  void NeedHelp();

  friend GameWinDialogController& BuildGameWinDialog(engine::ui::RectTransform& parent);

  GameMode gameMode_ = GameMode::CLASSIC;
  bool isLocalGame_ = false;
  std::size_t shown_ = 0;
  // This showing has left: nothing leaves again until the next InitDialog.
  bool left_ = false;
  engine::RoutineHandle autoBack_;
};

// "GameWinDialog" under `parent`, inactive, laid out as above.
GameWinDialogController& BuildGameWinDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
