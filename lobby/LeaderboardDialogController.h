// SPDX-License-Identifier: MIT
// The leaderboards: the Win board by period (daily, monthly, all time) and the Refer board of the current
// month, or the winners of the previous months as one block a month. Every board is rebuilt from its reply;
// all rows and blocks made so far are in one list (GoList), so any rebuild clears every board.
//
//   LeaderboardDialog                  the kit's frame, BtnOff, BtnClose, TxtTitle "Leaderboard"
//     MainPanel
//       Boards                         ToggleWin "Win", ToggleRefer "Refer", in one group
//       Win                            ToggleDaily, ToggleMonthly, ToggleAllTime (Periods), ImgWinBanner,
//                                      BtnRules, the rows under ListWin/Content
//       Refer                          ToggleCurrentMonth, ToggleLastMonth (Periods), ImgReferBanner,
//                                      BtnRules, Current (ListCurrent/Content) and Previous
//                                      (ListPrevious/Content: one Month block each)
//
// Opening (InitDialog): Refer hidden, Win shown, "leaderboardrules" and the daily Win board asked, MainPanel
// slides in from the left. Active: in front of its siblings, every control plays BUTTON_CLICK (a toggle
// turned off too), ToggleWin and ToggleDaily on. A board's reply rebuilds it; a refused reply toasts and
// leaves the rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/models/InfoModels.h"
#include "core/models/LeaderboardModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/HistoryDialog.h"

namespace ludo {

// One row: rank medal or number, picture, name and masked number, points.
class ItemLeaderboard final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> ImgBackground;
  engine::Ref<engine::ui::Image> ImgRankLabel;
  engine::Ref<engine::ui::Image> ImgPic;
  engine::Ref<engine::ui::Text> TxtName;
  engine::Ref<engine::ui::Text> TxtPoints;
  engine::Ref<engine::ui::Text> TxtRank;
  engine::Ref<engine::ui::Text> TxtMobileNo;

  // Shown; ranks 1 to 3 their medal row and label ("Leaderboard/golden1", "l_1") without the number, any
  // other "Leaderboard/row" and the number; the signed-in player's row "Leaderboard/green". A Pic under 3
  // characters is the built-in avatar "Default/User/" + Pic, a longer one is fetched from the contact
  // data's BaseUrl + "uploads/profile/" + Pic (percent-encoded, "/" kept); no Pic keeps the default.
  void SetData(const LeaderboardModel& data);
};

// One previous month: its prize picture, the month and its rows.
class ItemLeaderboardPrevious final : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> ImgPrize;
  engine::Ref<engine::ui::Text> TxtNote;
  engine::Ref<engine::ui::RectTransform> Rows;

  void SetData(const LeaderBoardPrevious& data);
};

// The address a row's picture is fetched from: BaseUrl + "uploads/profile/" + Pic percent-encoded with
// "/" kept; empty for a Pic under 3 characters (a built-in avatar) or none.
std::string LeaderboardPictureAddress(std::string_view baseUrl, std::string_view pic);

class LeaderboardDialogController final : public HistoryDialog<LeaderboardDialogController> {
 public:
  engine::Ref<engine::ui::Toggle> ToggleWin;
  engine::Ref<engine::ui::Toggle> ToggleRefer;
  engine::Ref<engine::ui::Toggle> ToggleDaily;
  engine::Ref<engine::ui::Toggle> ToggleMonthly;
  engine::Ref<engine::ui::Toggle> ToggleAllTime;
  engine::Ref<engine::ui::Toggle> ToggleCurrentMonth;
  engine::Ref<engine::ui::Toggle> ToggleLastMonth;
  engine::Ref<engine::Object> Win;
  engine::Ref<engine::Object> Refer;
  engine::Ref<engine::Object> Current;
  engine::Ref<engine::Object> Previous;
  engine::Ref<engine::ui::RectTransform> ContentLeaderboardWin;
  engine::Ref<engine::ui::RectTransform> ContentLeaderboardCurrent;
  engine::Ref<engine::ui::RectTransform> ContentLeaderboardPrevious;
  std::vector<engine::Ref<engine::ui::Button>> BtnLeaderboardRules;
  engine::Ref<engine::ui::Image> ImgWinBanner;
  engine::Ref<engine::ui::Image> ImgReferBanner;
  std::string leaderboardRules;
  std::string rules;
  std::vector<engine::Ref<engine::Object>> GoList;

  void InitDialog();
  // Both show the data loader and ask for the board of the period.
  void GetLeaderboardWinData(LEADERBOARD_PERIOD period);
  void GetLeaderboardData(LEADERBOARD_PERIOD period);

  void OnResponseGetLeaderboardRules(const NoticeModel& notice);
  void OnResponseGetLeaderboardWinList(const LeaderBoardWin& board);
  void OnResponseGetLeaderboardList(const LeaderboardDataModel& board);
  void OnResponseGetLeaderboardPrevMonthData(const std::vector<LeaderBoardPrevious>& months);
  void PopulateWinList(const std::vector<LeaderboardModel>& rows);
  void PopulateList(const std::vector<LeaderboardModel>& rows);
  void PopulateListPrev(const std::vector<LeaderBoardPrevious>& months);
  void ClearList();

 private:
  void OnEnable() override;
  void OnToggleWin(bool on);
  void OnToggleRefer(bool on);
  void ShowReferPeriod(bool current);
  void ShowRules();
  // One filled row per model under `content`, each added to GoList.
  void AddRows(const engine::Ref<engine::ui::RectTransform>& content,
               const std::vector<LeaderboardModel>& rows);
};

// "LeaderboardDialog" under `parent`, inactive.
LeaderboardDialogController& BuildLeaderboardDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
