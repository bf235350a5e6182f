// SPDX-License-Identifier: MIT
#include "lobby/MyGamesDialogController.h"

#include <string>

#include "core/outbound/WhatsAppOpener.h"
#include "core/ui/DialogFrame.h"
#include "net/RpcController.h"

namespace ludo {

// Shows the player's games as rows in a dialog. InitDialog asks the server for the list and opens
// at once; the reply arrives in OnResponseGetMyGames, which stores it and rebuilds the rows, and
// each row is filled through ItemMyGame::SetData. A field missing from a game leaves just its
// label. The help button's listener keeps its own copy of the game id, so it does not depend on
// the game passed in, and it looks up the chat opener at the moment of the tap.
void ItemMyGame::SetData(const MyGames& game) {
  data = game;
  SetText(TxtDate, "Date:" + game.Date.value_or(""));
  SetText(TxtGameId, "Game ID: " + game.GameId.value_or(""));
  SetText(TxtGame, "Game: " + game.Game.value_or(""));
  SetText(TxtGameBet, "Bet: " + game.Bet.value_or(""));
  SetText(TxtGameStatus, "Status: " + game.GameStatus.value_or(""));
  if (engine::ui::Button* button = BtnNeedHelp.Get()) {
    help = button->onClick.Subscribe([gameId = game.GameId.value_or("")] {
      if (WhatsAppOpener* opener = WhatsAppOpener::Instance.Get()) {
        opener->OpenSupportChat(gameId);
      }
    });
  }
}

void MyGamesDialogController::InitDialog() {
  // Only the stored list is emptied here; rows from an earlier opening stay until a reply rebuilds
  // them.
  gameDetailList.clear();
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetMyGames(engine::BindWeak(this, &MyGamesDialogController::OnResponseGetMyGames));
  }
  Open(AnimationStyle::LeftSlide);
}

void MyGamesDialogController::OnResponseGetMyGames(const std::vector<MyGames>& games) {
  gameDetailList = games;
  // The list exists only once BuildMyGamesDialog has emplaced it; until then the reply is just
  // stored.
  if (itemList) {
    itemList->Rebuild(gameDetailList);
  }
}

MyGamesDialogController& BuildMyGamesDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "MyGamesDialog",
                                                        .title = true,
                                                        .titleText = "My Games",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<MyGamesDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtTitle = frame.title;
  dialog.itemList.emplace(
      frame.body, "Games", "ItemMyGame", ui::kTheme.stakeList, ui::kTheme.historyRowHeight,
      [](ui::Row& row) {
        ItemMyGame item;
        ui::Column texts = row.AddColumn("Texts", 0);
        item.TxtDate = texts.AddText("TxtDate", ui::kTheme.small);
        item.TxtGameId = texts.AddText("TxtGameId", ui::kTheme.small);
        item.TxtGame = texts.AddText("TxtGame", ui::kTheme.small);
        item.TxtGameBet = texts.AddText("TxtGameBet", ui::kTheme.small);
        item.TxtGameStatus = texts.AddText("TxtGameStatus", ui::kTheme.small);
        item.BtnNeedHelp = row.AddButton("BtnNeedHelp", "Need Help?");
        return item;
      },
      [](ItemMyGame& item, const MyGames& game) { item.SetData(game); });
  return dialog;
}

}  // namespace ludo
