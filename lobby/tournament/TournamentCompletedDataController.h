// SPDX-License-Identifier: MIT
// The Completed tab of the tournament screen: the finished tournaments the player took part in, with the
// player's winnings, in pooled rows (ui::ListView).
//
//   InitDataList()     activates the panel, empties the list and asks for "completedtournamentlist".
//   The reply          shows its entries in order; TxtNoDataFound shows when nothing or an empty list came.
// A row's BtnSeeDetails plays the click and opens the detail on its Details tab, not live, without a close
// action.
#pragma once

#include <optional>
#include <vector>

#include "core/models/TournamentModels.h"
#include "core/ui/ListView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ludo {

class TournamentDetailDialog;

struct ItemTournamentCompleted {
  engine::Ref<engine::ui::Text> TxtCompletedDateTime;
  engine::Ref<engine::ui::Text> TxtPrizePoolAmt;
  engine::Ref<engine::ui::Text> TxtFirstPrizeAmt;
  engine::Ref<engine::ui::Text> TxtEntryAmt;
  engine::Ref<engine::ui::Text> TxtWinAmt;
  engine::Ref<engine::ui::Text> TxtEntriesPlayed;
  engine::Ref<engine::ui::Button> BtnSeeDetails;
  engine::Subscription click;

  void SetData(const TournamentCompletedDataModel& data);
};

class TournamentCompletedDataController final : public engine::Component {
 public:
  std::optional<ui::ListView<TournamentCompletedDataModel, ItemTournamentCompleted>> listView;
  std::vector<TournamentCompletedDataModel> dataStore;
  engine::Ref<engine::ui::Text> TxtNoDataFound;
  engine::Ref<TournamentDetailDialog> TournamentDetail;

  void InitDataList();
  // The click, then the detail of that tournament.
  void OpenDetail(const TournamentCompletedDataModel& model);

 private:
  void OnReply(const std::optional<std::vector<TournamentCompletedDataModel>>& list);
};

// "TournamentCompletedData" under `into`, inactive: "Rows" (rows "Content/Row<i>", each with "Texts" holding
// the texts and "BtnSeeDetails") and "TxtNoDataFound".
TournamentCompletedDataController& BuildTournamentCompletedData(ui::Layout& into);

}  // namespace ludo
