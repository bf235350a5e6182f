// SPDX-License-Identifier: MIT
// The player's withdrawal requests as the server lists them ("withdrawallist"), in a recycling list: only
// the rows in view have cells, filled as they scroll in. It slides in from the left.
//
//   InitDialog()               opens and asks for the list (the data loader shows); each opening asks again.
//   OnResponseWithdrawlList    keeps the list (localDataList) and lists it: the rows of an earlier reply are
//                              replaced; TxtNoDataFound shows only for an empty list. A failed reply is the
//                              server's toast and leaves the rows as they were.
//   Off, Close                 the click, then HideDialog (slides out, inactive at the end).
//
// A row (ItemWithdrawHistory::SetData): the picture, Name, Cost, "Status: " + Action, TxnType,
// "Remark: " + Remark and "Requested On: " + ReqstdOn; "Approved On: " or "Rejected On: " + ApprvdOn only
// when Action is one of those two (any letter case). The cancel button is hidden on every row.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/models/WalletModels.h"
#include "core/ui/RecyclingListView.h"
#include "core/ui/SlideDialog.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ludo {

struct ItemWithdrawHistory {
  engine::Ref<engine::ui::Image> ImgPic;
  engine::Ref<engine::ui::Text> TxtName;
  engine::Ref<engine::ui::Text> TxtCoin;
  engine::Ref<engine::ui::Text> TxtAction;
  engine::Ref<engine::ui::Text> TxtTxnType;
  engine::Ref<engine::ui::Text> TxtRemark;
  engine::Ref<engine::ui::Text> TxtRequestedDate;
  engine::Ref<engine::ui::Text> TxtApprovedDate;
  engine::Ref<engine::ui::Button> BtnCancel;

  // The texts and the cancel button; the picture is the dialog's to load.
  void SetData(const WithdrawHistoryModel& data);
};

class WithdrawlHistoryDialogController final : public ui::SlideDialog<WithdrawlHistoryDialogController> {
 public:
  using List = ui::RecyclingListView<ItemWithdrawHistory>;

  engine::Ref<engine::ui::Text> TxtNoDataFound;
  std::optional<List> ContentWithdrawHistory;
  std::vector<WithdrawHistoryModel> WithdrawHistoryItemList;
  std::vector<WithdrawHistoryModel> localDataList;

  void InitDialog();
  void OnResponseWithdrawlList(const std::vector<WithdrawHistoryModel>& dataList);
  void PopulateList(const std::vector<WithdrawHistoryModel>& dataList);

  // The list's questions and its visibility notice.
  std::size_t GetNumberOfCells() const;
  float GetCellViewSize(std::size_t dataIndex) const;
  List::Cell& GetCellView(List& list, std::size_t dataIndex, std::size_t cellIndex);
  void CellViewVisibilityChanged(List::Cell& cell);
};

// "WithdrawlHistoryDialog" under `parent`, inactive: "BtnOff", "MainPanel" with "TxtTitle", "TxtNoDataFound",
// "ContentWithdrawHistory" (cells "Content/Cell<i>", each "ImgPic", "Texts" holding "TxtName", "TxtCoin",
// "TxtAction", "TxtTxnType", "TxtRemark", "TxtRequestedDate" and "TxtApprovedDate", and "BtnCancel") and
// "BtnClose".
WithdrawlHistoryDialogController& BuildWithdrawlHistoryDialog(engine::ui::RectTransform& parent);

}  // namespace ludo
