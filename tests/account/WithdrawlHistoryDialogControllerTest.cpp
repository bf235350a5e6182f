// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "account/WithdrawlHistoryDialogController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "tests/net/RpcControllerFixture.h"

namespace ludo {
namespace {

// Drives the withdrawal list dialog on a headless engine: the tests open it, answer its
// "withdrawallist" request with JSON rows and read the widgets back by their path in the object
// tree. The dialog is built while the fixture is constructed, so each test body starts with it
// built but not yet opened. Replies are pushed by the test itself, so one opening can be answered
// several times, or with a failure. At least one frame runs after a reply before the widgets are
// read.
constexpr std::string_view kPanel = "Canvas/WithdrawlHistoryDialog/MainPanel";

// `count` rows "Gift <i>", each Pending.
std::string Rows(int count) {
  std::string rows = "[";
  for (int i = 0; i < count; ++i) {
    // The comma goes before each row but the first, so Rows(0) gives "[]" and the text stays valid
    // JSON.
    rows += std::string(i == 0 ? "" : ",") + R"({"Id":)" + std::to_string(i) + R"(,"Name":"Gift )" +
            std::to_string(i) + R"(","Cost":"100","Action":"Pending","ReqstdOn":"2026-12-01"})";
  }
  return rows + "]";
}

class WithdrawlHistoryDialogTest : public testing::RpcControllerTest {
 protected:
  WithdrawlHistoryDialogController& Build() {
    StoreProfile();
    StartRpc();
    engine::ui::RectTransform& canvas = engine::ui::CreateUiObject("Canvas");
    canvas.Owner().AddComponent<engine::ui::Canvas>();
    WithdrawlHistoryDialogController& built = BuildWithdrawlHistoryDialog(canvas);
    harness_.Frames(1);
    return built;
  }

  // The half second lets the opening settle before the rows arrive; the fifty-row test replies at
  // once instead.
  void OpenWith(std::string_view rows) {
    dialog.InitDialog();
    harness_.Seconds(0.5);
    Reply("withdrawallist", true, rows);
    harness_.Frames(1);
  }

  // An empty text gives the path of the cell itself, which is what the active checks need.
  static std::string Cell(std::size_t cell, std::string_view text) {
    const std::string path =
        std::string(kPanel) + "/ContentWithdrawHistory/Content/Cell" + std::to_string(cell);
    return text.empty() ? path : path + "/" + std::string(text);
  }

  // The names of the rows in view, by their cells' data index.
  std::vector<std::string> NamesInView() {
    std::vector<std::string> names;
    for (std::size_t cell = 0; cell < dialog.ContentWithdrawHistory->PooledCells(); ++cell) {
      if (harness_.IsActive(Cell(cell, ""))) {
        names.push_back(harness_.TextOf(Cell(cell, "Texts/TxtName")));
      }
    }
    // Sorted as text, so "Gift 10" comes before "Gift 2"; "Gift 0" still sorts first whenever its
    // row is in view.
    std::sort(names.begin(), names.end());
    return names;
  }

  // 1 is the top of the list and 0 the bottom.
  void ScrollTo(float normalized) {
    harness_.Find(std::string(kPanel) + "/ContentWithdrawHistory")
        ->GetComponent<engine::ui::ScrollRect>()
        ->SetVerticalNormalizedPosition(normalized);
    harness_.Frames(1);
  }

  // Initialised after the base class, so harness_ already exists when Build uses it.
  WithdrawlHistoryDialogController& dialog = Build();
};

TEST_F(WithdrawlHistoryDialogTest, EachOpeningAsksForTheListAndAnEmptyOneShowsTheNotice) {
  OpenWith("[]");
  EXPECT_EQ(SentCalls().back(), (testing::SentCall{"withdrawallist", R"({"UserId":"7"})"}));
  EXPECT_TRUE(harness_.IsActive(std::string(kPanel) + "/TxtNoDataFound"));
  EXPECT_EQ(dialog.ContentWithdrawHistory->VisibleCells(), 0u);

  harness_.Tap(std::string(kPanel) + "/BtnClose");
  harness_.Seconds(0.5);
  EXPECT_FALSE(dialog.Owner().ActiveInHierarchy());
  OpenWith(Rows(1));
  EXPECT_EQ(SentCount("withdrawallist"), 2);
  EXPECT_FALSE(harness_.IsActive(std::string(kPanel) + "/TxtNoDataFound"));
  EXPECT_EQ(NamesInView(), std::vector<std::string>{"Gift 0"});
}

TEST_F(WithdrawlHistoryDialogTest, FiftyRowsMakeCellsOnlyForTheRowsInViewAndFillTheOthersAsTheyScrollIn) {
  // The reply in the opening frame, before the list was ever laid out.
  dialog.InitDialog();
  Reply("withdrawallist", true, Rows(50));
  harness_.Seconds(0.5);
  const std::size_t made = dialog.ContentWithdrawHistory->PooledCells();
  // The cast drops a partly visible row, so the count is of whole rows.
  EXPECT_EQ(made, static_cast<std::size_t>(ui::kTheme.withdrawHistoryList.y / ui::kTheme.withdrawRowHeight));
  EXPECT_EQ(dialog.ContentWithdrawHistory->VisibleCells(), made);
  EXPECT_EQ(NamesInView().front(), "Gift 0");

  ScrollTo(0);
  const std::vector<std::string> bottom = NamesInView();
  EXPECT_NE(std::find(bottom.begin(), bottom.end(), "Gift 49"), bottom.end());
  // The first row must be gone at the bottom, or the cells would not have been refilled.
  EXPECT_EQ(std::find(bottom.begin(), bottom.end(), "Gift 0"), bottom.end());
  ScrollTo(0.5f);
  ScrollTo(1);
  EXPECT_EQ(NamesInView().front(), "Gift 0");
  // Scrolling recycles the cells: none more than a screenful.
  EXPECT_LE(dialog.ContentWithdrawHistory->PooledCells(), made + 1);
}

TEST_F(WithdrawlHistoryDialogTest, ALaterReplyReplacesTheRowsAndAFailedOneKeepsThem) {
  OpenWith(Rows(50));
  // Scrolled to the bottom first, so the one-row reply must also bring the view back to a row that
  // exists.
  ScrollTo(0);
  Reply("withdrawallist", true, R"([{"Id":1,"Name":"Watch","Action":"Pending"}])");
  harness_.Frames(1);
  EXPECT_EQ(NamesInView(), std::vector<std::string>{"Watch"});
  Reply("withdrawallist", false, "null", "Server busy");
  harness_.Frames(1);
  EXPECT_EQ(NamesInView(), std::vector<std::string>{"Watch"});
  EXPECT_EQ(Toasts("Server busy"), 1);
}

TEST_F(WithdrawlHistoryDialogTest, ARowShowsItsDecisionDateOnlyWhenApprovedOrRejectedInAnyCase) {
  struct Case {
    std::string_view action;
    std::string_view decided;  // empty: no decision line
  };
  // The match ignores case and the label has its own spelling: "REJECTED" gives "Rejected On:",
  // while the status line repeats the word as it was sent.
  const Case cases[] = {{"Approved", "Approved On: 2026-12-03"},
                        {"approved", "Approved On: 2026-12-03"},
                        {"REJECTED", "Rejected On: 2026-12-03"},
                        {"Pending", ""},
                        {"Cancelled", ""}};
  dialog.InitDialog();
  harness_.Seconds(0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action));
    Reply("withdrawallist", true,
          R"([{"Id":3,"Name":"UPI","Cost":"250","Action":")" + std::string(c.action) +
              R"(","Remark":"ok","TxnType":"UPI","ReqstdOn":"2026-12-01","ApprvdOn":"2026-12-03"}])");
    harness_.Frames(1);
    EXPECT_EQ(harness_.TextOf(Cell(0, "Texts/TxtAction")), "Status: " + std::string(c.action));
    EXPECT_EQ(harness_.TextOf(Cell(0, "Texts/TxtCoin")), "250");
    EXPECT_EQ(harness_.TextOf(Cell(0, "Texts/TxtRemark")), "Remark: ok");
    EXPECT_EQ(harness_.TextOf(Cell(0, "Texts/TxtRequestedDate")), "Requested On: 2026-12-01");
    // The reply carries a decision date in every case, so it is the action and not a missing date
    // that hides the line.
    EXPECT_EQ(harness_.IsActive(Cell(0, "Texts/TxtApprovedDate")), !c.decided.empty());
    if (!c.decided.empty()) {
      EXPECT_EQ(harness_.TextOf(Cell(0, "Texts/TxtApprovedDate")), c.decided);
    }
    EXPECT_FALSE(harness_.IsActive(Cell(0, "BtnCancel")));
  }
}

}  // namespace
}  // namespace ludo
