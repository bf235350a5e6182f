// SPDX-License-Identifier: MIT
// The three tabs of the tournament detail: Details (the figures and the notes), Winnings (the prize per
// rank) and Leaderboard (the rows, the player's own first).
//
// The two lists fill when both their list view has initialised (its first frame after it became active,
// Initialized) and a reply waits (IsCanSetData), whichever comes last.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/models/TournamentModels.h"
#include "core/ui/ListView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/TemplateRows.h"

namespace ludo {

struct ItemNote {
  engine::Ref<engine::ui::Text> text;
  void SetData(const std::string& note);
};

class DetailsController final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtTournamentId;
  engine::Ref<engine::ui::Text> TxtTournamentStarts;
  engine::Ref<engine::ui::Text> TxtTournamentCloses;
  engine::Ref<engine::ui::Text> TxtPrizePool;
  engine::Ref<engine::ui::Text> TxtFirstPrize;
  engine::Ref<engine::ui::Text> TxtFeePerEntry;
  engine::Ref<engine::ui::Text> TxtTotalEntries;
  std::optional<TemplateRows<std::string, ItemNote>> Content;
  engine::Ref<engine::ui::Text> txtNoDataFound;
  // Asks for the details when the tab opens without them: the dialog's own request, so that its reply
  // also starts the countdown and sets Play Now.
  std::function<void()> onRequestDetails;

  // Activates; shows `details`, or asks for them.
  void InitDialog(const std::optional<TournamentDetailsModel>& details);
  void SetData(const TournamentDetailsModel& details);
  void ClearData();
  std::size_t NoteCount() const { return Content ? Content->Count() : 0; }
};

// A list view's initialisation: done on its first frame after it became active.
class ListInitialization final : public engine::Component {
 public:
  bool IsInitialized = false;
  engine::Event<> Initialized;

 private:
  void Start() override {
    IsInitialized = true;
    Initialized.Raise();
  }
};

struct ItemTournamentLeaderboard {
  engine::Ref<engine::ui::Image> ground;
  engine::Ref<engine::ui::Text> TxtRank;
  engine::Ref<engine::ui::Text> TxtNameAndEntry;
  engine::Ref<engine::ui::Text> TxtWonAmt;
  engine::Ref<engine::ui::Text> TxtScore;

  void SetData(const TournamentLeaderboardDataModel& data, bool isCompleted);
};

// The player's own rows first, each group in the server's order.
std::vector<TournamentLeaderboardDataModel> OwnRowsFirst(std::vector<TournamentLeaderboardDataModel> rows);

class LeaderboardController final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtNoDataFound;
  std::optional<ui::ListView<TournamentLeaderboardDataModel, ItemTournamentLeaderboard>> LeaderboardData;
  engine::Ref<ListInitialization> listInitialization;
  std::optional<TournamentLeaderboardModel> TournamentLeaderboard;
  bool IsCanSetData = false;
  bool isTournamentCompleted = false;

  void InitDialog(const std::string& tID, double prizePool, bool IsLive);
  void LeaderboardData_Initialized();
  void ClearData();
  // Rows shown.
  std::vector<TournamentLeaderboardDataModel> shown;

 private:
  void OnEnable() override;
  void OnReply(const std::string& tID, double prizePool,
               const std::optional<TournamentLeaderboardModel>& reply);

  std::string tournamentId_;
  engine::Subscription initialized_;
};

struct ItemWinnings {
  engine::Ref<engine::ui::Text> TxtSerialNo;
  engine::Ref<engine::ui::Text> TxtWinningAmt;
  void SetData(const TournamentWinningsDataModel& data);
};

class WinningsController final : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> TxtNoDataFound;
  std::optional<ui::ListView<TournamentWinningsDataModel, ItemWinnings>> WinningData;
  engine::Ref<ListInitialization> listInitialization;
  std::optional<std::vector<TournamentWinningsDataModel>> tournamentWinningDataList;
  bool IsCanSetData = false;
  std::vector<TournamentWinningsDataModel> shown;

  void InitDialog(const std::string& tID, bool IsLive);
  void WinningData_Initialized();
  void ClearData();

 private:
  void OnEnable() override;
  void OnReply(const std::string& tID, const std::optional<std::vector<TournamentWinningsDataModel>>& list);

  std::string tournamentId_;
  engine::Subscription initialized_;
};

// The tab pages under `into`, inactive: "Details" (the texts, "Notes" and "TxtNoDataFound"), "Winnings"
// ("Rows", "TxtNoDataFound") and "Leaderboard" ("Rows", "TxtNoDataFound").
DetailsController& BuildDetailsTab(ui::Layout& into);
WinningsController& BuildWinningsTab(ui::Layout& into);
LeaderboardController& BuildLeaderboardTab(ui::Layout& into);

}  // namespace ludo
