// SPDX-License-Identifier: MIT
// The withdrawal history's recycling list: a reply of 1,000 rows listed and its frame drawn, and a frame
// after the list scrolled by a few rows, on the headless harness.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "account/WithdrawlHistoryDialogController.h"
#include "core/ui/Widgets.h"
#include "engine/testing/UiHarness.h"
#include "engine/ui/ScrollRect.h"

namespace ludo {
namespace {

std::vector<WithdrawHistoryModel> Rows(int count) {
  std::vector<WithdrawHistoryModel> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    WithdrawHistoryModel& row = rows[static_cast<std::size_t>(i)];
    row.Id = i;
    row.Name = "UPI withdrawal " + std::to_string(i);
    row.Cost = std::to_string(100 + i);
    row.Action = i % 3 == 0 ? "approved" : (i % 3 == 1 ? "Rejected" : "Pending");
    row.Remark = "Paid";
    row.TxnType = "UPI";
    row.ReqstdOn = "2026-12-20";
    row.ApprvdOn = "2026-12-21";
  }
  return rows;
}

struct Host {
  engine::testing::UiHarness harness;
  WithdrawlHistoryDialogController* dialog = nullptr;

  Host() {
    harness.SetScreenSize(1080, 1920);
    engine::ui::RectTransform& canvas = AddScreenCanvas("Canvas");
    dialog = &BuildWithdrawlHistoryDialog(canvas);
    dialog->InitDialog();
    harness.Seconds(0.5);
  }
};

void BM_HistoryReplyOf1000Rows(benchmark::State& state) {
  Host host;
  const std::vector<WithdrawHistoryModel> rows = Rows(1000);
  for (auto _ : state) {
    host.dialog->OnResponseWithdrawlList(rows);
    host.harness.Frames(1);
  }
}
BENCHMARK(BM_HistoryReplyOf1000Rows)->Unit(benchmark::kMillisecond);

void BM_HistoryScrolledFrame(benchmark::State& state) {
  Host host;
  host.dialog->OnResponseWithdrawlList(Rows(1000));
  host.harness.Frames(1);
  auto* scroll = host.harness.Find("Canvas/WithdrawlHistoryDialog/MainPanel/ContentWithdrawHistory")
                     ->GetComponent<engine::ui::ScrollRect>();
  float position = 1;
  for (auto _ : state) {
    // About two rows a frame, down the list and back up again.
    position -= 0.002f;
    if (position < 0) {
      position = 1;
    }
    scroll->SetVerticalNormalizedPosition(position);
    host.harness.Frames(1);
  }
}
BENCHMARK(BM_HistoryScrolledFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ludo
