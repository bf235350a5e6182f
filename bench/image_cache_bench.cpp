// SPDX-License-Identifier: MIT
// The image cache: a hit of a 512 x 256 PNG (the file read, decoded by SDL_image and made a sprite, all
// inside start() with no fade), and the cache name of an address (its absolute form and MD5).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ImageDownloader.h"
#include "engine/render/SdlPictures.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TemporaryFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

constexpr const char* kAddress = "https://cdn.example.com/banners/Weekly Leaderboard.png?v=3";

void BM_ImageCacheHitOf512x256Png(benchmark::State& state) {
  engine::testing::TemporaryFolder folder;
  engine::testing::Harness harness;
  engine::render::Pictures::Install(std::make_unique<engine::render::SdlPictures>());
  ImageDownloader::FixCacheFolder(folder.Path());
  // Banner-like art: gradients with a little grain, so the PNG weighs what drawn art does (a few hundred KB),
  // not the few KB a flat pattern packs to.
  engine::render::PixelBuffer pixels{512, 256, {}};
  std::uint32_t grain = 12345;
  for (int i = 0; i < 512 * 256; ++i) {
    grain = grain * 1664525u + 1013904223u;
    const auto noise = static_cast<int>(grain >> 28);
    const int x = i % 512;
    const int y = i / 512;
    pixels.rgba.insert(pixels.rgba.end(),
                       {static_cast<std::uint8_t>(x / 2 + noise), static_cast<std::uint8_t>(y + noise),
                        static_cast<std::uint8_t>(200 - noise), 255});
  }
  const std::filesystem::path file =
      folder.Path() / ImageDownloader::kCacheFolder / *ImageDownloader::CacheName(kAddress);
  std::filesystem::create_directories(file.parent_path());
  if (!engine::render::SavePng(pixels, file)) {
    state.SkipWithError("the PNG could not be written");
    return;
  }
  auto& image = engine::ui::CreateUiObject("Banner").Owner().AddComponent<engine::ui::Image>();
  for (auto _ : state) {
    ImageDownloader& request = ImageDownloader::get();
    request.load(kAddress).into(engine::Ref<engine::ui::Image>(&image)).setFadeTime(0).start();
    state.PauseTiming();
    if (!request.success || !image.sprite || image.sprite->width != 512) {
      state.SkipWithError("the cached picture was not shown");
      break;
    }
    request.Owner().Destroy();
    harness.Frames(1);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  ImageDownloader::filePath.clear();
  engine::render::Pictures::Reset();
}
BENCHMARK(BM_ImageCacheHitOf512x256Png)->Unit(benchmark::kMillisecond);

void BM_ImageCacheName(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImageDownloader::CacheName(kAddress));
  }
}
BENCHMARK(BM_ImageCacheName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ludo
