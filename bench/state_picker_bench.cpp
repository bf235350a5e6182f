// SPDX-License-Identifier: MIT
// The state picker's search: one keystroke over 40 states narrows the list (names starting with the
// text), marks the stored state again and binds the shown rows; argument 1 also lays the list out again,
// as the next frame does before it draws.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/CountryDialogController.h"
#include "core/PreferenceManager.h"
#include "core/ui/Widgets.h"
#include "engine/scene/App.h"
#include "engine/storage/Storage.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;

// 40 names, a quarter of them starting with "Ma".
std::vector<StateModel> FortyStates() {
  const char* heads[] = {"Ma", "Ka", "Ra", "Ta"};
  std::vector<StateModel> states;
  for (int i = 0; i < 40; ++i) {
    StateModel state;
    state.Id = std::to_string(i + 1);
    state.Name = std::string(heads[i % 4]) + "state " + std::to_string(i);
    states.push_back(state);
  }
  return states;
}

void BM_StatePickerKeystroke40(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "ludo-state-picker-bench";
  fs::remove_all(root);
  engine::storage::Storage::Open(engine::storage::DataFolders::Under(root));
  PreferenceManager::SetUserProfile(R"({"UserId":"1001","StateId":"21"})");
  {
    engine::App app;
    engine::Screen::Current().SetSize(1080, 1920);
    engine::ui::RectTransform& canvas = AddScreenCanvas("Canvas");
    CountryDialogController& picker = BuildCountryDialog(canvas);
    picker.Owner().SetActive(true);
    picker.OnResponseGetCountryList(FortyStates());
    engine::ui::InputField& search = *picker.InputFieldSearch.Get();
    const bool layOut = state.range(0) == 1;
    bool flip = false;
    for (auto _ : state) {
      // Typing the "a" of "Ma", then taking it back.
      search.SetText(flip ? "M" : "Ma");
      if (layOut) {
        engine::ui::LayoutRebuilder::ForceRebuild(*picker.ContentCountry->Content());
      }
      flip = !flip;
    }
    state.counters["shown"] = static_cast<double>(picker.CountryItemList.size());
  }
  engine::storage::Storage::Close();
  fs::remove_all(root);
}
BENCHMARK(BM_StatePickerKeystroke40)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ludo
