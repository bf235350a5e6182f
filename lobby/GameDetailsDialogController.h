// SPDX-License-Identifier: MIT
// The games won in one category (two-player, four-player, private table). It slides in from the left.
//
//   InitDialog(type)  empties the list, asks for "getgamewindetails" with the category (the data loader
//                     shows), opens and titles itself "2 Player Win", "4 Player Win" or "Private Game Win".
//   The reply         rebuilds the rows from the template (Date, Bet, WinRank, WinAmt as they came), also
//                     after the dialog closed; a failed reply leaves the rows as they were.
//   Off, Close        the click, then HideDialog, which also hides the data loader.
#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/models/GameModels.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/HistoryDialog.h"
#include "lobby/TemplateRows.h"

namespace ludo {

struct ItemGameDetail {
  engine::Ref<engine::ui::Text> TxtDate;
  engine::Ref<engine::ui::Text> TxtGameBet;
  engine::Ref<engine::ui::Text> TxtWinRank;
  engine::Ref<engine::ui::Text> TxtWinAmount;

  void SetData(const GameDetails& game);
};

class GameDetailsDialogController final : public HistoryDialog<GameDetailsDialogController> {
 public:
  std::optional<TemplateRows<GameDetails, ItemGameDetail>> itemList;
  std::vector<GameDetails> gameDetailList;

  void InitDialog(GameWinType gameWinType);
  void OnResponseGetGameWinDetails(const std::vector<GameDetails>& games);
};

// "GameDetailsDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Games" (the
// template "Content/ItemGameDetail" and rows "Content/Row<i>" with "TxtDate", "TxtGameBet", "TxtWinRank"
// and "TxtWinAmount") and "BtnClose".
GameDetailsDialogController& BuildGameDetailsDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
