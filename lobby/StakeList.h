// SPDX-License-Identifier: MIT
// The stake list of the online set-up dialogs: a pooled list of ItemBet rows under "Stakes" (ContentBet is
// its content), the request that fills it and the tap on a row.
//
//   Stakes          the list view (core/ui/ListView.h)
//     Content       ContentBet
//       Row0 ...    ItemBet (BuildItemBet)
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/models/GameModels.h"
#include "core/ui/Layout.h"
#include "core/ui/ListView.h"
#include "engine/scene/Ref.h"
#include "lobby/ItemBet.h"

namespace ludo {

class StakeList {
 public:
  using Tapped = std::function<void(const OnlineGameBetResModel& bet)>;

  // `onTap` runs on a tap on a shown row, with that row's stake.
  StakeList(ui::Layout& into, Tapped onTap);
  // The rows' builder and binder hold this list: it stays where it was made.
  StakeList(const StakeList&) = delete;
  StakeList& operator=(const StakeList&) = delete;

  // One row per stake in order, each SetData'd; the rows it had before are reused or hidden.
  void Show(const std::vector<OnlineGameBetResModel>& bets);

  // ContentBet.
  engine::ui::RectTransform* Content() const { return view_.Content(); }
  // The rows shown, in order.
  std::vector<engine::Ref<ItemBet>> Shown() const;

 private:
  ui::ListView<OnlineGameBetResModel, engine::Ref<ItemBet>> view_;
  std::vector<engine::Ref<ItemBet>> rows_;
  std::size_t shown_ = 0;
};

// Asks for the stake list of `key` (StakeListKey): UserId the stored profile's, trimmed of white space,
// and Players `players`. The reply goes to `onReply`, an empty list when the server refused (it toasts its
// message then); nothing happens without an RpcController.
void GetOnlineGameBetList(const std::string& key, std::int32_t players,
                          std::function<void(const std::vector<OnlineGameBetResModel>&)> onReply);

}  // namespace ludo
