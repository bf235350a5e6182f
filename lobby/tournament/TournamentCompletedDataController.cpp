// SPDX-License-Identifier: MIT
#include "lobby/tournament/TournamentCompletedDataController.h"

#include <string>

#include "core/AudioManager.h"
#include "core/ui/Widgets.h"
#include "engine/ui/Image.h"
#include "lobby/tournament/TournamentDetailDialog.h"
#include "lobby/tournament/TournamentTexts.h"
#include "net/APIController.h"

namespace ludo {

// Lists the player's completed tournaments and opens the details of the one tapped. Opening the
// panel empties the list and asks the server; the reply fills dataStore and binds it to the view,
// which fills each row from its model. The row's button carries that same model on to the detail
// dialog. The builder wires all this once and leaves the panel hidden.
void ItemTournamentCompleted::SetData(const TournamentCompletedDataModel& data) {
  SetText(TxtCompletedDateTime, "Date " + tournament::FormatDate(data.CompletedTime));
  SetText(TxtPrizePoolAmt, "PRIZE POOL\n" + tournament::Money(data.PrizePool));
  SetText(TxtFirstPrizeAmt, "FIRST PRIZE\n" + tournament::Money(data.FirstPrize));
  SetText(TxtEntryAmt, "MAX ENTRY\n" + tournament::Money(data.EntryAmt));
  SetText(TxtWinAmt, "You Win " + tournament::Money(data.WinAmt));
  SetText(TxtEntriesPlayed, tournament::EntriesPlayedText(data.EntriesPlayed));
}

void TournamentCompletedDataController::InitDataList() {
  Owner().SetActive(true);
  dataStore.clear();
  // Binding the emptied store clears the rows of an earlier visit, so they don't stand there while
  // the new reply is awaited.
  if (listView) {
    listView->Bind(dataStore);
  }
  // Hidden until the reply is in, since an empty list means nothing before then.
  SetActive(TxtNoDataFound, false);
  if (APIController* api = APIController::Instance.Get()) {
    // Bound weakly, so a reply that comes after this controller is gone is dropped.
    api->GetCompletedTournamentList(engine::BindWeak(this, &TournamentCompletedDataController::OnReply));
  }
}

void TournamentCompletedDataController::OnReply(
    const std::optional<std::vector<TournamentCompletedDataModel>>& list) {
  if (list) {
    dataStore.insert(dataStore.end(), list->begin(), list->end());
  }
  // A failed request, which brings no list, and a list with no entries both show the message.
  SetActive(TxtNoDataFound, !list || list->empty());
  if (listView) {
    listView->Bind(dataStore);
  }
}

void TournamentCompletedDataController::OpenDetail(const TournamentCompletedDataModel& model) {
  PlayButtonClick();
  if (TournamentDetailDialog* detail = TournamentDetail.Get()) {
    // A model without an id still opens the dialog, with an empty string as its id.
    detail->InitDialog(model.TId.value_or(""), TournyPanel::DETAILS, nullptr, false);
  }
}

TournamentCompletedDataController& BuildTournamentCompletedData(ui::Layout& into) {
  const ui::Theme& theme = ui::kTheme;
  ui::Column panel = into.AddColumn("TournamentCompletedData");
  auto& controller = panel.Rect().Owner().AddComponent<TournamentCompletedDataController>();
  // The row handlers keep this reference and check it on each click, so they don't rely on the
  // controller outliving them.
  const engine::Ref<TournamentCompletedDataController> owner(&controller);
  controller.listView.emplace(
      panel, "Rows", theme.tournamentList, theme.tournamentCompletedHeight,
      [](ui::Row& row) {
        ItemTournamentCompleted item;
        auto& ground = row.Rect().Owner().AddComponent<engine::ui::Image>();
        ground.color = ui::kTheme.normalRow;
        // The background is only decoration and takes no pointer hits.
        ground.raycastTarget = false;
        ui::Column texts = ui::Column::On(row.AddBox("Texts", ui::kTheme.tournamentCompletedTexts), 0);
        item.TxtCompletedDateTime = texts.AddText("TxtCompletedDateTime", ui::kTheme.small);
        item.TxtPrizePoolAmt = texts.AddText("TxtPrizePoolAmt", ui::kTheme.small);
        item.TxtFirstPrizeAmt = texts.AddText("TxtFirstPrizeAmt", ui::kTheme.small);
        item.TxtEntriesPlayed = texts.AddText("TxtEntriesPlayed", ui::kTheme.small);
        ui::Column side = ui::Column::On(row.AddBox("Side", ui::kTheme.tournamentCompletedSide));
        item.TxtEntryAmt = side.AddText("TxtEntryAmt", ui::kTheme.small);
        item.TxtWinAmt = side.AddText("TxtWinAmt", ui::kTheme.small);
        item.BtnSeeDetails = side.AddButton("BtnSeeDetails", "See Details", ui::kTheme.tournamentCardButton);
        return item;
      },
      [owner](ItemTournamentCompleted& item, const TournamentCompletedDataModel& model, std::size_t) {
        item.SetData(model);
        if (engine::ui::Button* button = item.BtnSeeDetails.Get()) {
          // Assigning the new subscription replaces the one from the row's previous bind: a row
          // that showed tournament A and now shows B opens B alone. The model is captured by
          // value, so the click still has its data after dataStore is cleared.
          item.click = button->onClick.Subscribe([owner, model] {
            if (TournamentCompletedDataController* self = owner.Get()) {
              self->OpenDetail(model);
            }
          });
        }
      });
  controller.TxtNoDataFound = panel.AddText("TxtNoDataFound", theme.body, "No Data Found");
  SetActive(controller.TxtNoDataFound, false);
  // The panel stays inactive until InitDataList activates it and asks for the list.
  panel.Rect().Owner().SetActive(false);
  return controller;
}

}  // namespace ludo
