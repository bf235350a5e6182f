// SPDX-License-Identifier: MIT
// Write and read speed of the preference store and the protected storage, on the disk that holds the
// system's temporary folder ($TMPDIR).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ProtectedStorage.h"

namespace {

using engine::storage::PreferenceStore;
using engine::storage::ProtectedStorage;

// Times single writes and reads of the two stores, and one combined save, against real files. Each
// benchmark call makes its own temporary folder, opens a store inside it and loops on one key. The
// folder is declared before the stores, so they are destroyed first and their files are removed
// afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
    // afterwards holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "storage-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("storage bench: mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~BenchFolder() {
    // The error_code overload reports a failed removal through its argument instead of throwing
    // out of a destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// About 2 KB of JSON, the size of a stored user profile.
std::string ProfileJson() {
  std::string json = R"({"UserId":1234567,"Name":"Player One","City":"Pune","Friends":[)";
  // The size is tested before each entry, so the text passes 2000 bytes by less than one friend
  // entry before the closing brackets are added.
  for (int i = 0; json.size() < 2000; ++i) {
    json.append(i > 0 ? "," : "").append(R"({"Id":)").append(std::to_string(100000 + i));
    json.append(R"(,"Name":"Friend )").append(std::to_string(i)).append(R"("})");
  }
  return json.append("]}");
}

void BM_PrefsSetString2KB(benchmark::State& state) {
  BenchFolder folder;
  PreferenceStore prefs(folder.Path() / "prefs.db");
  std::string json = ProfileJson();
  int round = 0;
  for (auto _ : state) {
    // SQLite skips writing a page whose bytes stay the same: change the text every time.
    json[20] = static_cast<char>('a' + ++round % 26);
    if (!prefs.SetString("UserProfile", json)) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(BM_PrefsSetString2KB)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsGetString2KB(benchmark::State& state) {
  BenchFolder folder;
  PreferenceStore prefs(folder.Path() / "prefs.db");
  // One write before the loop, so that the timed reads look up a key that has been stored.
  prefs.SetString("UserProfile", ProfileJson());
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.GetString("UserProfile"));
  }
}
BENCHMARK(BM_PrefsGetString2KB)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProtectedPut(benchmark::State& state) {
  BenchFolder folder;
  ProtectedStorage secrets(folder.Path() / "protected");
  for (auto _ : state) {
    if (!secrets.Put("Session", "5f3c9a1e-7b2d-4e8f-a6c0-d19e2b7f4a35")) {
      state.SkipWithError("put failed");
      break;
    }
  }
}
BENCHMARK(BM_ProtectedPut)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProtectedGet(benchmark::State& state) {
  BenchFolder folder;
  ProtectedStorage secrets(folder.Path() / "protected");
  secrets.Put("Session", "5f3c9a1e-7b2d-4e8f-a6c0-d19e2b7f4a35");
  for (auto _ : state) {
    benchmark::DoNotOptimize(secrets.Get("Session"));
  }
}
BENCHMARK(BM_ProtectedGet)->Repetitions(5)->ReportAggregatesOnly(true);

// What saving a user profile costs: two preference writes and two secrets.
void BM_ProfileSave(benchmark::State& state) {
  BenchFolder folder;
  PreferenceStore prefs(folder.Path() / "prefs.db");
  ProtectedStorage secrets(folder.Path() / "protected");
  std::string json = ProfileJson();
  int round = 0;
  for (auto _ : state) {
    // Index 20 is the second letter of the key "Name", so the text keeps its length and stays
    // valid JSON. Round 1 writes 'b', round 25 'z' and round 26 'a' again; neighbouring rounds
    // always differ.
    json[20] = static_cast<char>('a' + ++round % 26);
    // The && chain stops at the first write that fails, and the run then ends with an error, so a
    // partial save is not counted as a fast one.
    const bool saved = prefs.SetString("UserProfile", json) && prefs.SetInt("UserId", round) &&
                       secrets.Put("Pin", "739184") &&
                       secrets.Put("Session", "5f3c9a1e-7b2d-4e8f-a6c0-d19e2b7f4a35");
    if (!saved) {
      state.SkipWithError("save failed");
      break;
    }
  }
}
BENCHMARK(BM_ProfileSave)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
