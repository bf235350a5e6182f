// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentDetailTabs.h"

#include <algorithm>

#include "core/ui/Widgets.h"
#include "lobby/tournament/TournamentTexts.h"
#include "net/APIController.h"

namespace ludo {
namespace {

// Fills, clears and builds the three pages of the tournament detail. The Details page is handed
// its data by the dialog, or asks the dialog for it, while the two list pages send their own
// requests. Each list page keeps the id it asked for and a flag that a reply is waiting; its
// OnReply and its list view's first frame both lead to one method, which binds the rows when both
// have happened. The builders create the pages inactive, and InitDialog activates one and starts
// its load.
constexpr std::string_view kLoading = "Loading...";
constexpr std::string_view kNoData = "No Data Found";

}  // namespace

void ItemNote::SetData(const std::string& note) {
  SetText(text, "#" + note);
}

// A call with details fills the page and asks for nothing, which ends the round trip: a call
// without them makes the dialog ask, and its reply comes back here with them. Until then the texts
// stay as they were.
void DetailsController::InitDialog(const std::optional<TournamentDetailsModel>& details) {
  Owner().SetActive(true);
  if (details) {
    SetData(*details);
  } else if (onRequestDetails) {
    onRequestDetails();
  }
}

void DetailsController::SetData(const TournamentDetailsModel& details) {
  SetText(TxtTournamentId, details.TId.value_or(""));
  SetText(TxtTournamentStarts, tournament::FormatDate(details.StartTime));
  SetText(TxtTournamentCloses, tournament::FormatDate(details.EndTime));
  SetText(TxtPrizePool, tournament::Money(details.PrizePool));
  SetText(TxtFirstPrize, tournament::Money(details.Prize));
  SetText(TxtFeePerEntry, tournament::Money(details.EntryFee));
  SetText(TxtTotalEntries, std::to_string(details.TotalEntries));
  if (Content) {
    Content->Rebuild(details.Notes);
  }
  // The no-data line speaks for the notes alone; the figures above are set either way.
  SetActive(txtNoDataFound, details.Notes.empty());
}

// Hides the no-data line because nothing is known about the notes yet. The builder calls this too,
// so a first opening also starts from the loading text.
void DetailsController::ClearData() {
  for (const auto* text : {&TxtTournamentStarts, &TxtTournamentCloses, &TxtPrizePool, &TxtFirstPrize,
                           &TxtFeePerEntry, &TxtTotalEntries}) {
    SetText(*text, kLoading);
  }
  SetActive(txtNoDataFound, false);
  if (Content) {
    Content->Rebuild({});
  }
}

// Rows are pooled and filled again for other entries, so both sides of each choice write a value
// and nothing of the last entry remains. Rank 3, entry 2 of player P1 gives "#3" and "P1 - Entry
// 2"; a missing name leaves " - Entry 2".
void ItemTournamentLeaderboard::SetData(const TournamentLeaderboardDataModel& data, bool isCompleted) {
  SetText(TxtRank, "#" + std::to_string(data.Rank));
  SetText(TxtNameAndEntry, data.PlayerName.value_or("") + " - Entry " + std::to_string(data.Entry));
  // Blank rather than hidden, so the score stays in its column.
  SetText(TxtWonAmt, isCompleted ? "Won - " + tournament::Money(data.WinAmt) : "");
  SetText(TxtScore, std::to_string(data.Score));
  if (engine::ui::Image* image = ground.Get()) {
    image->sprite = NamedSprite(data.IsTop ? "Tournament/item-self" : "Tournament/item-others");
  }
}

// The partition is stable: ranks 1, 2, 3, 4 with 2 and 4 the player's come out as 2, 4, 1, 3. It
// works on its own copy, so the stored reply keeps the server's order.
std::vector<TournamentLeaderboardDataModel> OwnRowsFirst(std::vector<TournamentLeaderboardDataModel> rows) {
  std::stable_partition(rows.begin(), rows.end(), [](const auto& row) { return row.IsTop; });
  return rows;
}

// Initialized is raised in Start, so the subscription has to be in place before that; a reply that
// comes later relies on IsInitialized instead. The reference is empty until the builder sets it,
// hence the test.
void LeaderboardController::OnEnable() {
  if (ListInitialization* list = listInitialization.Get()) {
    initialized_ = list->Initialized.Subscribe(
        engine::BindWeak(this, &LeaderboardController::LeaderboardData_Initialized));
  }
}

// The page is not moved to the front: it stands in the dialog's column, where that would reorder it, and
// only one page shows at a time.
void LeaderboardController::InitDialog(const std::string& tID, double prizePool, bool IsLive) {
  Owner().SetActive(true);
  // Closed until the reply comes, so a list view that initialises in between does not bind the
  // rows of an earlier request.
  IsCanSetData = false;
  tournamentId_ = tID;
  SetActive(TxtNoDataFound, false);
  if (APIController* api = APIController::Instance.Get()) {
    api->GetTournamentLeaderboardList(
        tID, IsLive,
        [alive = engine::Ref(this), tID, prizePool](const std::optional<TournamentLeaderboardModel>& reply) {
          if (LeaderboardController* self = alive.Get()) {
            self->OnReply(tID, prizePool, reply);
          }
        });
  }
}

void LeaderboardController::OnReply(const std::string& tID, double prizePool,
                                    const std::optional<TournamentLeaderboardModel>& reply) {
  // A reply for a tournament no longer shown, or after the tab was cleared, changes nothing.
  if (tID != tournamentId_) {
    return;
  }
  // No reply and an empty list end alike, with the prize pool shown in place of rows. Only a
  // filled list opens the gate and tries to bind.
  if (reply && !reply->LeaderboardList.empty()) {
    TournamentLeaderboard = reply;
    IsCanSetData = true;
    LeaderboardData_Initialized();
    return;
  }
  SetText(TxtNoDataFound, "Prize Pool: " + tournament::Money(prizePool));
  SetActive(TxtNoDataFound, true);
}

// Called by the list view's event and by OnReply; the earlier call returns at the test and the
// later one binds. A reply that beats the first frame leaves its data and IsCanSetData set, and
// the event then picks them up.
void LeaderboardController::LeaderboardData_Initialized() {
  const ListInitialization* list = listInitialization.Get();
  if (list == nullptr || !list->IsInitialized || !IsCanSetData || !TournamentLeaderboard) {
    return;
  }
  // Set before Bind, as the row filler reads it to decide whether the won amount shows.
  isTournamentCompleted = TournamentLeaderboard->IsCompletedTournament;
  shown = OwnRowsFirst(TournamentLeaderboard->LeaderboardList);
  if (LeaderboardData) {
    LeaderboardData->Bind(shown);
  }
}

// Forgetting the id turns away replies still on their way, and closing the gate keeps a late
// initialisation from binding. Bind runs here without the gate, as emptying the view needs no
// reply.
void LeaderboardController::ClearData() {
  tournamentId_.clear();
  IsCanSetData = false;
  TournamentLeaderboard.reset();
  shown.clear();
  if (LeaderboardData) {
    LeaderboardData->Bind(shown);
  }
  SetActive(TxtNoDataFound, false);
}

// Rank is an optional text here, not a number as on the leaderboard; without one the cell shows a
// lone "#".
void ItemWinnings::SetData(const TournamentWinningsDataModel& data) {
  SetText(TxtSerialNo, "#" + data.Rank.value_or(""));
  SetText(TxtWinningAmt, tournament::Money(data.Winning));
}

void WinningsController::OnEnable() {
  if (ListInitialization* list = listInitialization.Get()) {
    initialized_ =
        list->Initialized.Subscribe(engine::BindWeak(this, &WinningsController::WinningData_Initialized));
  }
}

// Activates the page first so that its list view can start, then closes the gate and notes the id
// before asking, since OnReply compares against it.
void WinningsController::InitDialog(const std::string& tID, bool IsLive) {
  Owner().SetActive(true);
  IsCanSetData = false;
  tournamentId_ = tID;
  if (APIController* api = APIController::Instance.Get()) {
    api->GetTournamentWinningList(tID, IsLive,
                                  [alive = engine::Ref(this),
                                   tID](const std::optional<std::vector<TournamentWinningsDataModel>>& list) {
                                    if (WinningsController* self = alive.Get()) {
                                      self->OnReply(tID, list);
                                    }
                                  });
  }
}

void WinningsController::OnReply(const std::string& tID,
                                 const std::optional<std::vector<TournamentWinningsDataModel>>& list) {
  if (tID != tournamentId_) {
    return;
  }
  // Unlike on the leaderboard, a reply without data opens the gate too: it counts as an empty
  // list, which replaces earlier rows and shows the no-data line.
  tournamentWinningDataList = list;
  IsCanSetData = true;
  WinningData_Initialized();
}

void WinningsController::WinningData_Initialized() {
  const ListInitialization* list = listInitialization.Get();
  if (list == nullptr || !list->IsInitialized || !IsCanSetData) {
    return;
  }
  shown = tournamentWinningDataList.value_or(std::vector<TournamentWinningsDataModel>{});
  if (WinningData) {
    WinningData->Bind(shown);
  }
  SetActive(TxtNoDataFound, shown.empty());
}

void WinningsController::ClearData() {
  tournamentId_.clear();
  IsCanSetData = false;
  tournamentWinningDataList.reset();
  shown.clear();
  if (WinningData) {
    WinningData->Bind(shown);
  }
  // Hidden although the list is now empty: the line stands for an answer without rows, not for a
  // cleared page.
  SetActive(TxtNoDataFound, false);
}

namespace {

// A text in a box of the row's given width, so the rows' columns line up.
engine::Ref<engine::ui::Text> AddCell(ui::Row& row, std::string name, float width,
                                      const ui::TextStyle& style) {
  engine::ui::RectTransform& box = row.AddBox(std::move(name), {width, ui::kTheme.tournamentRowHeight});
  return engine::Ref<engine::ui::Text>(&AddText(Stretch(box), style));
}

// Returns just the value text, as the label is set here once. "TxtPrizePool" gives the row
// "TxtPrizePoolRow" holding "Label" and "TxtPrizePool"; name is moved in the last step, after its
// other use.
engine::Ref<engine::ui::Text> AddFigure(ui::Column& page, std::string name, std::string_view label) {
  ui::Row row = page.AddRow(name + "Row");
  AddCell(row, "Label", ui::kTheme.tournamentLabelWidth, ui::kTheme.body).Get()->text = std::string(label);
  return AddCell(row, std::move(name), ui::kTheme.tournamentValueWidth, ui::kTheme.body);
}

}  // namespace

DetailsController& BuildDetailsTab(ui::Layout& into) {
  ui::Column page = into.AddColumn("Details", 0);
  auto& tab = page.Rect().Owner().AddComponent<DetailsController>();
  tab.TxtTournamentId = AddFigure(page, "TxtTournamentId", "Tournament ID");
  tab.TxtTournamentStarts = AddFigure(page, "TxtTournamentStarts", "Starts");
  tab.TxtTournamentCloses = AddFigure(page, "TxtTournamentCloses", "Closes");
  tab.TxtPrizePool = AddFigure(page, "TxtPrizePool", "Prize Pool");
  tab.TxtFirstPrize = AddFigure(page, "TxtFirstPrize", "First Prize");
  tab.TxtFeePerEntry = AddFigure(page, "TxtFeePerEntry", "Fee per Entry");
  tab.TxtTotalEntries = AddFigure(page, "TxtTotalEntries", "Total Entries");
  tab.Content.emplace(
      page, "Notes", "ItemNote", ui::kTheme.tournamentNotes, ui::kTheme.tournamentNoteHeight,
      [](ui::Row& row) {
        return ItemNote{AddCell(row, "TxtNote", ui::kTheme.tournamentNotes.x, ui::kTheme.small)};
      },
      [](ItemNote& item, const std::string& note) { item.SetData(note); });
  tab.txtNoDataFound = page.AddText("TxtNoDataFound", ui::kTheme.body, kNoData);
  // Comes after the texts and Content are made, because it writes to them.
  tab.ClearData();
  page.Rect().Owner().SetActive(false);
  return tab;
}

WinningsController& BuildWinningsTab(ui::Layout& into) {
  ui::Column page = into.AddColumn("Winnings", 0);
  auto& tab = page.Rect().Owner().AddComponent<WinningsController>();
  tab.WinningData.emplace(
      page, "Rows", ui::kTheme.tournamentTabList, ui::kTheme.tournamentRowHeight,
      [](ui::Row& row) {
        return ItemWinnings{
            AddCell(row, "TxtSerialNo", ui::kTheme.tournamentLabelWidth, ui::kTheme.body),
            AddCell(row, "TxtWinningAmt", ui::kTheme.tournamentValueWidth, ui::kTheme.heading)};
      },
      [](ItemWinnings& item, const TournamentWinningsDataModel& data, std::size_t) { item.SetData(data); });
  // Sits on the content object, which exists only once the list view is made. That object lies
  // under the page, so Start waits until the page is first shown.
  tab.listInitialization = engine::Ref<ListInitialization>(
      &tab.WinningData->Content()->Owner().AddComponent<ListInitialization>());
  tab.TxtNoDataFound = page.AddText("TxtNoDataFound", ui::kTheme.body, kNoData);
  SetActive(tab.TxtNoDataFound, false);
  page.Rect().Owner().SetActive(false);
  return tab;
}

LeaderboardController& BuildLeaderboardTab(ui::Layout& into) {
  ui::Column page = into.AddColumn("Leaderboard", 0);
  auto& tab = page.Rect().Owner().AddComponent<LeaderboardController>();
  tab.LeaderboardData.emplace(
      page, "Rows", ui::kTheme.tournamentTabList, ui::kTheme.tournamentRowHeight,
      [](ui::Row& row) {
        ItemTournamentLeaderboard item;
        auto& ground = row.Rect().Owner().AddComponent<engine::ui::Image>();
        ground.type = engine::ui::Image::Type::Sliced;
        // The ground is decoration and takes no pointer hits. Its sprite is left to SetData, which
        // knows whose row it is.
        ground.raycastTarget = false;
        item.ground = engine::Ref<engine::ui::Image>(&ground);
        item.TxtRank = AddCell(row, "TxtRank", ui::kTheme.tournamentRankWidth, ui::kTheme.heading);
        item.TxtNameAndEntry =
            AddCell(row, "TxtNameAndEntry", ui::kTheme.tournamentNameWidth, ui::kTheme.small);
        item.TxtWonAmt = AddCell(row, "TxtWonAmt", ui::kTheme.tournamentAmountWidth, ui::kTheme.small);
        item.TxtScore = AddCell(row, "TxtScore", ui::kTheme.tournamentScoreWidth, ui::kTheme.heading);
        return item;
      },
      [alive = engine::Ref(&tab)](ItemTournamentLeaderboard& item, const TournamentLeaderboardDataModel& data,
                                  std::size_t) {
        const LeaderboardController* self = alive.Get();
        item.SetData(data, self != nullptr && self->isTournamentCompleted);
      });
  tab.listInitialization = engine::Ref<ListInitialization>(
      &tab.LeaderboardData->Content()->Owner().AddComponent<ListInitialization>());
  // Made without a text, as OnReply writes the prize pool line before showing it.
  tab.TxtNoDataFound = page.AddText("TxtNoDataFound", ui::kTheme.body);
  SetActive(tab.TxtNoDataFound, false);
  page.Rect().Owner().SetActive(false);
  return tab;
}

}  // namespace ludo
