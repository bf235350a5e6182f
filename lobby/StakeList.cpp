// SPDX-License-Identifier: MIT
#include "lobby/StakeList.h"

#include <optional>
#include <utility>

#include "core/PreferenceManager.h"
#include "core/ui/Theme.h"
#include "engine/json/Ascii.h"
#include "engine/json/Record.h"
#include "net/RpcController.h"

namespace ludo {

// Shows stakes in pooled rows and asks the server for them. The view builds a row when it needs
// one and fills it on each bind, while this class notes the rows in build order and how many the
// last Show used. The request is separate from the list: the caller passes its reply on to Show.
StakeList::StakeList(ui::Layout& into, Tapped onTap)
    : view_(
          into, "Stakes", ui::kTheme.stakeList, ui::kTheme.stakeRowHeight,
          [this](ui::Row& row) {
            engine::Ref<ItemBet> item = BuildItemBet(row);
            rows_.push_back(item);
            return item;
          },
          [this, onTap = std::move(onTap)](engine::Ref<ItemBet>& item, const OnlineGameBetResModel& bet,
                                           std::size_t) {
            ItemBet* row = item.Get();
            if (row == nullptr) {
              return;
            }
            row->SetData(bet);
            // The pooled row now stands for this stake only.
            row->OnTap([onTap, bet] { onTap(bet); });
          }) {}

void StakeList::Show(const std::vector<OnlineGameBetResModel>& bets) {
  view_.Bind(bets);
  // Without content there are no rows to count, and a count above the rows built would send Shown
  // past the end of rows_.
  shown_ = view_.Content() != nullptr ? bets.size() : 0;
}

std::vector<engine::Ref<ItemBet>> StakeList::Shown() const {
  // Rows stay in rows_ after a shorter list: five stakes followed by three leave five rows here,
  // of which the first three are returned.
  return {rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(shown_)};
}

void GetOnlineGameBetList(const std::string& key, std::int32_t players,
                          std::function<void(const std::vector<OnlineGameBetResModel>&)> onReply) {
  RpcController* rpc = RpcController::Instance.Get();
  if (rpc == nullptr) {
    return;
  }
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  OnlineGameBetReqModel request;
  // Without a stored profile the request still goes out, with an empty UserId.
  request.UserId =
      std::string(engine::json::TrimBlanks(engine::json::AsString(profile ? profile->UserId : "")));
  request.Lobby = key;
  request.Players = players;
  rpc->GetOnlineGameBetlist(request, std::move(onReply));
}

}  // namespace ludo
