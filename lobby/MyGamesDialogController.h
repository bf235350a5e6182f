// SPDX-License-Identifier: MIT
// The player's recent games, each with a help button that opens the support chat about that game. It
// slides in from the left.
//
//   InitDialog()      empties the list, asks for "getmygames" (the data loader shows) and opens.
//   The reply         rebuilds the rows from the template, also when it comes after the dialog closed; a
//                     failed reply leaves the rows as they were (the server's message is a toast).
//   Row texts         "Date:" + Date with no blank, "Game ID: ", "Game: ", "Bet: ", "Status: ".
//   BtnNeedHelp       one listener per row: the support chat (WhatsAppOpener::OpenSupportChat) about its
//                     GameId.
//   Off, Close        the click, then HideDialog, which also hides the data loader.
#pragma once

#include <optional>
#include <vector>

#include "core/models/GameModels.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/HistoryDialog.h"
#include "lobby/TemplateRows.h"

namespace ludo {

struct ItemMyGame {
  engine::Ref<engine::ui::Text> TxtDate;
  engine::Ref<engine::ui::Text> TxtGameId;
  engine::Ref<engine::ui::Text> TxtGame;
  engine::Ref<engine::ui::Text> TxtGameBet;
  engine::Ref<engine::ui::Text> TxtGameStatus;
  engine::Ref<engine::ui::Button> BtnNeedHelp;
  MyGames data;
  engine::Subscription help;

  void SetData(const MyGames& game);
};

class MyGamesDialogController final : public HistoryDialog<MyGamesDialogController> {
 public:
  std::optional<TemplateRows<MyGames, ItemMyGame>> itemList;
  std::vector<MyGames> gameDetailList;

  void InitDialog();
  void OnResponseGetMyGames(const std::vector<MyGames>& games);
};

// "MyGamesDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "Games" (the template
// "Content/ItemMyGame" and rows "Content/Row<i>", each with "Texts" holding "TxtDate", "TxtGameId",
// "TxtGame", "TxtGameBet" and "TxtGameStatus", and "BtnNeedHelp") and "BtnClose".
MyGamesDialogController& BuildMyGamesDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
