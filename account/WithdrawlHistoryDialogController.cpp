// SPDX-License-Identifier: MIT
#include "account/WithdrawlHistoryDialogController.h"

#include <string>

#include "core/ApplicationManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/json/Ascii.h"
#include "net/RpcController.h"

namespace ludo {

namespace {
// Fetches the withdrawal records and shows them as rows of a recycling list in a dialog assembled
// here. Opening sends the request; the reply is copied into WithdrawHistoryItemList, and the
// reload makes the list work from that vector through the delegate set in the builder. Cells are
// created without data and filled by index when they come into view, so the vector is the one
// source for the row count and the contents.
constexpr std::string_view kPlaceholderPicture = "Gift/gift";
}  // namespace

// A cell serves many records in turn, so every text is written or hidden on each call and nothing
// of the previous record stays. An absent optional becomes an empty string, which still leaves its
// label, as in "Remark: ".
void ItemWithdrawHistory::SetData(const WithdrawHistoryModel& data) {
  SetActive(BtnCancel, false);
  SetText(TxtName, data.Name.value_or(""));
  SetText(TxtCoin, data.Cost.value_or(""));
  SetText(TxtAction, "Status: " + data.Action.value_or(""));
  SetText(TxtTxnType, data.TxnType.value_or(""));
  SetText(TxtRemark, "Remark: " + data.Remark.value_or(""));
  const std::string action = data.Action.value_or("");
  const std::string decided = data.ApprvdOn.value_or("");
  // Hidden first because the cell may last have shown a decided request. With Action "approved"
  // and ApprvdOn "5 May" it comes back as "Approved On: 5 May"; with any other Action, or none, it
  // stays hidden.
  SetActive(TxtApprovedDate, false);
  if (engine::json::EqualsIgnoringCase(action, "Rejected")) {
    SetActive(TxtApprovedDate, true);
    SetText(TxtApprovedDate, "Rejected On: " + decided);
  } else if (engine::json::EqualsIgnoringCase(action, "Approved")) {
    SetActive(TxtApprovedDate, true);
    SetText(TxtApprovedDate, "Approved On: " + decided);
  }
  SetText(TxtRequestedDate, "Requested On: " + data.ReqstdOn.value_or(""));
}

void WithdrawlHistoryDialogController::InitDialog() {
  SlideIn();
  // Without an RpcController instance the dialog still opens, showing the rows it already held.
  if (RpcController* rpc = RpcController::Instance.Get()) {
    rpc->GetWithdrawHistory(
        engine::BindWeak(this, &WithdrawlHistoryDialogController::OnResponseWithdrawlList));
  }
}

void WithdrawlHistoryDialogController::OnResponseWithdrawlList(
    const std::vector<WithdrawHistoryModel>& dataList) {
  localDataList = dataList;
  PopulateList(localDataList);
}

void WithdrawlHistoryDialogController::PopulateList(const std::vector<WithdrawHistoryModel>& dataList) {
  // Assigned before the reload, so that the count and the indexes the list asks for belong to the
  // new rows.
  WithdrawHistoryItemList = dataList;
  // Empty until the builder has emplaced the list.
  if (ContentWithdrawHistory) {
    ContentWithdrawHistory->ReloadData();
  }
  // Set on every call, so a reply with rows also hides a notice left by an earlier empty one.
  SetActive(TxtNoDataFound, WithdrawHistoryItemList.empty());
}

std::size_t WithdrawlHistoryDialogController::GetNumberOfCells() const {
  return WithdrawHistoryItemList.size();
}

float WithdrawlHistoryDialogController::GetCellViewSize(std::size_t /*dataIndex*/) const {
  // One height for every index: a row with the extra decision date gets no more room than one
  // without.
  return ui::kTheme.withdrawRowHeight;
}

WithdrawlHistoryDialogController::List::Cell& WithdrawlHistoryDialogController::GetCellView(
    List& list, std::size_t /*dataIndex*/, std::size_t /*cellIndex*/) {
  // The row template: the picture beside a column of the texts, the cancel button last.
  return list.RecycledOrNewCell([](ui::Row& row) {
    // Only the widgets are made here; the returned Refs become the cell's `widgets`, which
    // CellViewVisibilityChanged fills.
    ItemWithdrawHistory item;
    item.ImgPic = row.AddImage("ImgPic", kPlaceholderPicture, ui::kTheme.icon);
    ui::Column texts = row.AddColumn("Texts", 0);
    item.TxtName = texts.AddText("TxtName", ui::kTheme.small);
    item.TxtCoin = texts.AddText("TxtCoin", ui::kTheme.small);
    item.TxtAction = texts.AddText("TxtAction", ui::kTheme.small);
    item.TxtTxnType = texts.AddText("TxtTxnType", ui::kTheme.small);
    item.TxtRemark = texts.AddText("TxtRemark", ui::kTheme.small);
    item.TxtRequestedDate = texts.AddText("TxtRequestedDate", ui::kTheme.small);
    item.TxtApprovedDate = texts.AddText("TxtApprovedDate", ui::kTheme.small);
    item.BtnCancel = row.AddButton("BtnCancel", "Cancel");
    return item;
  });
}

void WithdrawlHistoryDialogController::CellViewVisibilityChanged(List::Cell& cell) {
  // The index check guards the unchecked operator[] below: a cell still at index 5 when the list
  // has shrunk to 3 rows is left alone.
  if (!cell.visible || cell.dataIndex >= WithdrawHistoryItemList.size()) {
    return;
  }
  const WithdrawHistoryModel& data = WithdrawHistoryItemList[cell.dataIndex];
  cell.widgets.SetData(data);
  StartRoutine(ApplicationManager::GetImageFromURL(data.Pic.value_or(""), cell.widgets.ImgPic));
}

WithdrawlHistoryDialogController& BuildWithdrawlHistoryDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "WithdrawlHistoryDialog",
                                                        .title = true,
                                                        .titleText = "Withdrawal History",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<WithdrawlHistoryDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.TxtNoDataFound = frame.body.AddText("TxtNoDataFound", ui::kTheme.body, "No data found");
  // Stays hidden until a reply is in, so a pending request doesn't read as an empty history.
  SetActive(dialog.TxtNoDataFound, false);
  dialog.ContentWithdrawHistory.emplace(frame.body, "ContentWithdrawHistory", ui::kTheme.withdrawHistoryList);
  // `dialog` refers to the component, not to a local object, so the lambdas may keep the reference
  // after this function returns. The list holding them is a member of that same dialog.
  dialog.ContentWithdrawHistory->SetDelegate({
      .GetNumberOfCells = [&dialog] { return dialog.GetNumberOfCells(); },
      .GetCellViewSize = [&dialog](std::size_t index) { return dialog.GetCellViewSize(index); },
      .GetCellView = [&dialog](WithdrawlHistoryDialogController::List& list, std::size_t dataIndex,
                               std::size_t cellIndex) -> WithdrawlHistoryDialogController::List::Cell& {
        return dialog.GetCellView(list, dataIndex, cellIndex);
      },
      .CellViewVisibilityChanged =
          [&dialog](WithdrawlHistoryDialogController::List::Cell& cell) {
            dialog.CellViewVisibilityChanged(cell);
          },
  });
  return dialog;
}

}  // namespace ludo
