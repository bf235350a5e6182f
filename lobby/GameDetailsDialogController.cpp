// SPDX-License-Identifier: MIT
#include "lobby/GameDetailsDialogController.h"

#include "core/ui/DialogFrame.h"
#include "net/RpcController.h"

namespace ludo {

// Asks for the games won in one category and lists them. InitDialog sends the request and opens
// the dialog without waiting; the reply arrives in OnResponseGetGameWinDetails, which stores the
// games and has itemList rebuild its rows, each filled by SetData, where a missing value becomes
// empty text. BuildGameDetailsDialog creates itemList, so it must run before replies can be shown.
void ItemGameDetail::SetData(const GameDetails& game) {
  SetText(TxtDate, game.Date.value_or(""));
  SetText(TxtGameBet, game.Bet.value_or(""));
  SetText(TxtWinRank, game.WinRank.value_or(""));
  SetText(TxtWinAmount, game.WinAmt.value_or(""));
}

void GameDetailsDialogController::InitDialog(GameWinType gameWinType) {
  // Clears the data only; the rows on screen stay until a reply rebuilds them.
  gameDetailList.clear();
  // Without a controller nothing is requested, but the dialog still opens with its title.
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetGameWinDetails(gameWinType,
                           engine::BindWeak(this, &GameDetailsDialogController::OnResponseGetGameWinDetails));
  }
  Open(AnimationStyle::LeftSlide);
  switch (gameWinType) {
    case GameWinType::TWO_PLAYER:
      SetText(TxtTitle, "2 Player Win");
      break;
    case GameWinType::FOUR_PLAYER:
      SetText(TxtTitle, "4 Player Win");
      break;
    case GameWinType::PRIVATE:
      SetText(TxtTitle, "Private Game Win");
      break;
  }
}

void GameDetailsDialogController::OnResponseGetGameWinDetails(const std::vector<GameDetails>& games) {
  gameDetailList = games;
  // Empty until BuildGameDetailsDialog has filled it; before that a reply is only stored.
  if (itemList) {
    itemList->Rebuild(gameDetailList);
  }
}

GameDetailsDialogController& BuildGameDetailsDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GameDetailsDialog",
                                                        .title = true,
                                                        .titleText = "2 Player Win",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<GameDetailsDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtTitle = frame.title;
  dialog.itemList.emplace(
      frame.body, "Games", "ItemGameDetail", ui::kTheme.stakeList, ui::kTheme.stakeRowHeight,
      [](ui::Row& row) {
        // The braces fill the fields by position, so these calls must keep the order of
        // ItemGameDetail's members. They also run left to right, which adds the texts in that same
        // order.
        return ItemGameDetail{
            row.AddText("TxtDate", ui::kTheme.small), row.AddText("TxtGameBet", ui::kTheme.small),
            row.AddText("TxtWinRank", ui::kTheme.small), row.AddText("TxtWinAmount", ui::kTheme.small)};
      },
      [](ItemGameDetail& item, const GameDetails& game) { item.SetData(game); });
  return dialog;
}

}  // namespace ludo
