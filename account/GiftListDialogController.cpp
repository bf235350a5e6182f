// SPDX-License-Identifier: MIT
#include "account/GiftListDialogController.h"

#include <charconv>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/json/Record.h"
#include "net/RpcController.h"

namespace ludo {

namespace {
// Fills a list of gifts from stored data and turns a tap on a row into at most one running claim.
// populateList keeps giftList and the bound rows in step, so the index a row passes to OnClaim
// finds the same gift in giftList. OnClaim checks identity, price and coins in that order before
// ClaimGift sends anything. The flag claiming_ spans the time from sending to OnClaimReplied,
// which both the reply and the time limit call, and SetClaimable shows that state on the buttons.
constexpr std::string_view kPlaceholderPicture = "Gift/gift";
// The timer's name: ClaimGift starts it and OnClaimReplied cancels it, so both must use this same
// key.
constexpr std::string_view kClaimWait = "ClaimWait";
constexpr std::string_view kGiftId = "ID";
constexpr std::string_view kInsufficientBalance = "Insufficient Balance!";
}  // namespace

void ItemGift::SetData(const GiftModel& data) {
  SetText(TxtName, data.Name.value_or(""));
  SetText(TxtCost, data.Cost.value_or(""));
}

std::optional<std::int64_t> GiftListDialogController::ReadCost(std::string_view cost) {
  std::int64_t value = 0;
  const char* end = cost.data() + cost.size();
  const auto [stop, error] = std::from_chars(cost.data(), end, value);
  // Three ways to fail: no text, a conversion error such as a number too large for 64 bits, or
  // characters left over. "250" gives 250; "250.5" stops at the dot, short of the end, and gives
  // nothing. A leading space or plus sign is refused too, as from_chars accepts neither.
  if (cost.empty() || error != std::errc{} || stop != end) {
    return std::nullopt;
  }
  return value;
}

void GiftListDialogController::InitDialog() {
  SlideIn();
}

void GiftListDialogController::OnEnable() {
  // Runs on every opening, before the early return, which skips only the filling.
  SlideDialog::OnEnable();
  if (filled_) {
    return;
  }
  // Nothing stored yet (the lobby's "giftlist" reply not in): the next opening looks again.
  if (std::optional<std::vector<GiftModel>> stored = PreferenceManager::GetGiftList()) {
    // An empty stored list counts as filled as well; only a missing one is looked for again.
    filled_ = true;
    populateList(*stored);
  }
}

void GiftListDialogController::populateList(const std::vector<GiftModel>& dataList) {
  // Stored before Bind and SetClaimable, since SetClaimable walks giftList to find the rows'
  // buttons.
  giftList = dataList;
  SetActive(TxtNoDataFound, giftList.empty());
  if (itemGift) {
    itemGift->Bind(giftList);
  }
  // Last, because it needs the new rows. Passing !claiming_ keeps the buttons of a list filled
  // during a claim untappable until that claim ends.
  SetClaimable(!claiming_);
}

void GiftListDialogController::OnClaim(std::size_t index) {
  PlayButtonClick();
  // The flag is tested here too, so a tap that still gets through during a claim sends nothing.
  if (claiming_ || index >= giftList.size()) {
    return;
  }
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // A missing profile is treated like one without the identity check.
  if (!profile || !profile->IsKYC) {
    if (!openKyc) {
      engine::LogWarning("Gifts: a claim needs the identity check, and no dialog opens it");
    }
    RunAction(openKyc);
    return;
  }
  const GiftModel& gift = giftList[index];
  const std::optional<std::int64_t> cost = ReadCost(gift.Cost.value_or(""));
  // A missing Cost is read as empty text and ends here without a toast; SetClaimable has already
  // made such a row's button untappable.
  if (!cost) {
    return;
  }
  // Equality is enough: 100 coins pay for a gift that costs 100.
  if (profile->Coins >= static_cast<double>(*cost)) {
    ClaimGift(gift.Id.value_or(""));
  } else {
    dialogs::ShowToast(kInsufficientBalance);
  }
}

void GiftListDialogController::ClaimGift(const std::string& id) {
  RpcController* rpc = RpcController::Instance.Get();
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  // Tested before claiming_ is set, so giving up here leaves the buttons as they were.
  if (rpc == nullptr || !profile) {
    return;
  }
  // Set before the request goes out. A reply delivered during the WithdrawGift call would
  // otherwise clear the flag first and then have it set again, with no reply left to free it.
  claiming_ = true;
  SetClaimable(false);
  // A reply that never comes frees the buttons after a while, and the screen from the data loader.
  Invoke(kClaimWait, kClaimWaitSeconds, [this] {
    dialogs::HideDataLoader();
    OnClaimReplied(false, {});
  });
  engine::json::Json data = engine::json::Json::object();
  data[std::string(Constant::USER_ID)] = profile->UserId.value_or("");
  data[std::string(kGiftId)] = id;
  // Weakly bound, so a reply after the dialog is destroyed does not reach it.
  rpc->WithdrawGift(std::move(data), engine::BindWeak(this, &GiftListDialogController::OnClaimReplied));
}

void GiftListDialogController::OnClaimReplied(bool /*status*/, std::string_view /*message*/) {
  // A reply has to stop the timer, which would otherwise still hide the data loader when it ran
  // out. After a reply at 3 seconds and a new claim at 5, a timer left over from the first claim
  // could free the buttons at 10, halfway through the second wait.
  CancelInvoke(kClaimWait);
  claiming_ = false;
  SetClaimable(true);
}

void GiftListDialogController::SetClaimable(bool claimable) {
  if (!itemGift) {
    return;
  }
  for (std::size_t i = 0; i < giftList.size(); ++i) {
    // The price is checked again for each row, so freeing the buttons after a claim does not
    // enable a gift without a readable price.
    const bool priced = ReadCost(giftList[i].Cost.value_or("")).has_value();
    SetInteractable(itemGift->Widgets(i).BtnClaim, claimable && priced);
  }
}

GiftListDialogController& BuildGiftListDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "GiftListDialog",
                                                        .title = true,
                                                        .titleText = "Gifts",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<GiftListDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtNoDataFound = frame.body.AddText("TxtNoDataFound", ui::kTheme.body, "No data found");
  // Hidden until populateList knows whether the list is empty; before that, nothing has been
  // looked up.
  SetActive(dialog.TxtNoDataFound, false);
  // The row template: the picture, the name over the price, the claim button.
  dialog.itemGift.emplace(
      frame.body, "Gifts", ui::kTheme.giftList, ui::kTheme.giftRowHeight,
      [](ui::Row& row) {
        ItemGift item;
        item.ImgPic = row.AddImage("ImgPic", kPlaceholderPicture, ui::kTheme.icon);
        ui::Column texts = row.AddColumn("Texts", 0);
        item.TxtName = texts.AddText("TxtName", ui::kTheme.body);
        item.TxtCost = texts.AddText("TxtCost", ui::kTheme.small);
        item.BtnClaim = row.AddButton("BtnClaim", "Claim");
        return item;
      },
      [alive = engine::Ref<GiftListDialogController>(&dialog)](ItemGift& item, const GiftModel& gift,
                                                               std::size_t index) {
        item.SetData(gift);
        GiftListDialogController* self = alive.Get();
        if (engine::ui::Button* button = item.BtnClaim.Get(); button != nullptr && self != nullptr) {
          // Captures the index, not the gift, so OnClaim reads the gift from giftList at the time
          // of the tap.
          item.claim = button->onClick.Subscribe([alive, index] {
            if (GiftListDialogController* dialog = alive.Get()) {
              dialog->OnClaim(index);
            }
          });
          // The picture loads in a routine of the dialog, so the row shows its texts and the
          // placeholder without waiting for it.
          self->StartRoutine(ApplicationManager::GetImageFromURL(gift.Pic.value_or(""), item.ImgPic));
        }
      });
  return dialog;
}

}  // namespace ludo
