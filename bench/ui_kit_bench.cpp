// SPDX-License-Identifier: MIT
// The kit's pooled list: binding 1,000 models onto rows pooled by an earlier bind (alone and with the
// list laid out again), and onto a new list that makes its rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/ui/ListView.h"
#include "core/ui/Widgets.h"
#include "engine/scene/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

namespace ludo::ui {
namespace {

struct Entry {
  std::string name;
  std::string amount;
};

struct EntryRow {
  engine::Ref<engine::ui::Text> name;
  engine::Ref<engine::ui::Text> amount;
};

using EntryList = ListView<Entry, EntryRow>;

std::vector<Entry> Entries(int count, int round) {
  std::vector<Entry> entries;
  for (int i = 0; i < count; ++i) {
    entries.push_back({"Player " + std::to_string(i), std::to_string((i + round) * 10)});
  }
  return entries;
}

EntryList MakeList(engine::ui::RectTransform& canvas) {
  Column column = Column::On(canvas);
  return EntryList(
      column, "Leaderboard", {840, 1400}, 120,
      [](Row& row) {
        return EntryRow{row.AddText("TxtName", kTheme.body), row.AddText("TxtAmount", kTheme.body)};
      },
      [](EntryRow& row, const Entry& entry, std::size_t) {
        SetText(row.name, entry.name);
        SetText(row.amount, entry.amount);
      });
}

// Argument 1: the list laid out again after each bind, as the next frame does before it draws.
void BM_ListViewRebind1000(benchmark::State& state) {
  engine::App app;
  engine::Screen::Current().SetSize(1080, 1920);
  engine::ui::RectTransform& canvas = AddScreenCanvas("Canvas");
  EntryList list = MakeList(canvas);
  const std::vector<Entry> first = Entries(1000, 0);
  const std::vector<Entry> second = Entries(1000, 1);
  const bool layOut = state.range(0) == 1;
  list.Bind(first);
  bool flip = false;
  for (auto _ : state) {
    list.Bind(flip ? first : second);
    if (layOut) {
      engine::ui::LayoutRebuilder::ForceRebuild(*list.Content());
    }
    flip = !flip;
  }
}
BENCHMARK(BM_ListViewRebind1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListViewFirstBind1000(benchmark::State& state) {
  engine::App app;
  engine::Screen::Current().SetSize(1080, 1920);
  const std::vector<Entry> entries = Entries(1000, 0);
  for (auto _ : state) {
    engine::ui::RectTransform& canvas = AddScreenCanvas("Canvas");
    EntryList list = MakeList(canvas);
    list.Bind(entries);
    state.PauseTiming();
    canvas.Owner().Destroy();
    app.Frame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListViewFirstBind1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ludo::ui
