// SPDX-License-Identifier: MIT
// The gift catalogue: the gifts stored under "pk_gift_list" (the lobby's "giftlist" reply), each with its
// picture, name and price in coins and a claim button. It slides in from the left.
//
//   Filling     once per screen, the first time the dialog becomes active with a gift list stored; while
//               none is stored it stays unfilled and tries again at the next opening. An empty list shows
//               TxtNoDataFound. A row whose Cost is not integer text keeps its claim button untappable.
//   A claim     the click; without IsKYC on the stored profile, openKyc (the identity dialog) and nothing
//               sent; else with Coins >= Cost, ClaimGift; else the toast "Insufficient Balance!".
//   ClaimGift   "withdrawalrequest" {"UserId", "ID"}; every claim button is untappable from then until the
//               reply (either outcome) or kClaimWaitSeconds, so one tap sends one claim; at that limit the
//               data loader the request showed goes too. The reply's message is a toast and the coins are
//               stored by the remote-call layer.
//   Off, Close  the click, then HideDialog (slides out, inactive at the end).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/WalletModels.h"
#include "core/ui/ListView.h"
#include "core/ui/SlideDialog.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ludo {

struct ItemGift {
  engine::Ref<engine::ui::Image> ImgPic;
  engine::Ref<engine::ui::Text> TxtName;
  engine::Ref<engine::ui::Text> TxtCost;
  engine::Ref<engine::ui::Button> BtnClaim;
  engine::Subscription claim;

  // The texts; the picture is the dialog's to load.
  void SetData(const GiftModel& data);
};

class GiftListDialogController final : public ui::SlideDialog<GiftListDialogController> {
 public:
  static constexpr double kClaimWaitSeconds = 10;

  engine::Ref<engine::ui::Text> TxtNoDataFound;
  std::optional<ui::ListView<GiftModel, ItemGift>> itemGift;
  std::vector<GiftModel> giftList;
  // Opens the identity (KYC) dialog; empty until that dialog is wired in.
  std::function<void()> openKyc;

  void InitDialog();
  void populateList(const std::vector<GiftModel>& dataList);
  void ClaimGift(const std::string& id);
  // The tap on the claim button of the gift at `index`.
  void OnClaim(std::size_t index);

  // A gift's price: the whole text read as a 64-bit integer, else nothing.
  static std::optional<std::int64_t> ReadCost(std::string_view cost);

 private:
  void OnEnable() override;
  void OnClaimReplied(bool status, std::string_view message);
  void SetClaimable(bool claimable);

  bool filled_ = false;
  bool claiming_ = false;
};

// "GiftListDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "TxtNoDataFound",
// "Gifts" (rows "Content/Row<i>", each "ImgPic", "Texts" holding "TxtName" and "TxtCost", and "BtnClaim")
// and "BtnClose".
GiftListDialogController& BuildGiftListDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
