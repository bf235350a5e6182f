// SPDX-License-Identifier: MIT
// ImageDownloader: a picture from a web address into an image widget, kept on disk so that an address is
// downloaded once and later requests read the file. One request is a short-lived carrier, a root object
// "ImageDownloader" made by get(), set up by a chain of setters and run by start():
//
//   ImageDownloader::get().load(address).into(BannerImage).setFadeTime(0).setCached(true).start();
//
// start(), in order: no address fails with kNoUrlError; an address that is not http or https fails with
// kBadUrlError, and otherwise `url` becomes its absolute form (engine/net/AbsoluteUrl.h); no live target
// fails with kNoTargetError; the loading placeholder goes into the target; onStartAction runs. Then, by the
// cache name of `url`: a request downloading the same name already takes this one along (it joins); a
// cache file of that name shows at once (onDownloadedAction, then the picture); otherwise a GET downloads
// it, reporting floor(progress x 100) to onDownloadProgressChange once a frame.
//
// A download that ends well is written to the cache (under a temporary name, then renamed), after which
// onDownloadedAction runs, then each joiner's onDownloadedAction and picture, then this request's
// picture. A download ending with any error (a failed GET, a body past Pictures::kMaximumPictureBytes,
// which is cut off as it arrives, a file that cannot be written) stores nothing, runs no
// onDownloadedAction and fails this request and every joiner with kDownloadError + why. A carrier
// destroyed mid-download fails its joiners the same way and a later request downloads afresh.
//
// Showing a picture: onDownloadProgressChange(100); the cache file is read and decoded (a missing one fails
// with kLoadError; one that does not decode is deleted and fails with it), the image gets a sprite of it and,
// with a fade time above 0, its alpha goes from 0 to the colour's own over that many seconds of game time;
// then OnLoadedAction runs and the request finishes. A failure runs onErrorAction(text) and, with an
// error placeholder, shows that as a picture (fade, OnLoadedAction and all); the target keeps what it
// showed otherwise. Finishing: with setCached(false) the cache file is deleted; onEndAction runs; the
// carrier destroys itself 0.5 s (game time) later.
//
// The cache: the folder FixCacheFolder set at start-up (persistent data + "/ImageDownloader/"), one file
// per address named by CacheName, the bytes as the server sent them; it stays within kMaximumCacheBytes,
// the files written longest ago removed first. Nothing from outside names a file.
//
// Log lines ("[ImageDownloader] ...") of the setters and the steps only with setEnableLog(true); errors
// always, as warnings. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace ludo {

class ImageDownloader final : public engine::Component {
 public:
  // The engine draws no materials, so an image widget is the one kind of target.
  enum class RendererType { none = 0, uiImage = 1 };

  static constexpr std::string_view kNoUrlError =
      "Url has not been set. Use 'load' funtion to set image url.";
  static constexpr std::string_view kBadUrlError = "Url is not correct.";
  static constexpr std::string_view kNoTargetError =
      "Target has not been set. Use 'into' function to set target component.";
  static constexpr std::string_view kDownloadError = "Error while downloading the image : ";
  static constexpr std::string_view kLoadError = "Loading image file has been failed.";
  static constexpr std::string_view kCacheFolder = "ImageDownloader";
  static constexpr std::uintmax_t kMaximumCacheBytes = 64 * 1024 * 1024;
  static constexpr double kDestroyDelay = 0.5;

  // Log switch of ClearCache and ClearAllCachedFiles.
  static bool ENABLE_GLOBAL_LOGS;
  // The cache folder with its trailing "/"; empty until FixCacheFolder.
  static std::string filePath;
  // Cache name -> the request downloading it, from the start of a download to its end.
  static std::map<std::string, engine::Ref<ImageDownloader>, std::less<>> underProcessImageDownloaderes;

  bool enableLog = false;
  float fadeTime = 1;
  bool cached = true;
  RendererType rendererType = RendererType::none;
  engine::Ref<engine::Object> targetObj;
  std::string url;
  engine::ui::SpriteRef loadingPlaceholder;
  engine::ui::SpriteRef errorPlaceholder;
  std::function<void()> onStartAction;
  std::function<void()> onDownloadedAction;
  std::function<void()> OnLoadedAction;
  std::function<void()> onEndAction;
  std::function<void(int)> onDownloadProgressChange;
  std::function<void(const std::string&)> onErrorAction;
  std::string uniqueHash;
  int progress = 0;
  bool success = false;

  // A new carrier object "ImageDownloader" (a root, gone with the screen) with a new request on it.
  static ImageDownloader& get();

  ImageDownloader& load(std::string address);
  ImageDownloader& setFadeTime(float seconds);
  ImageDownloader& into(engine::Ref<engine::ui::Image> image);
  ImageDownloader& withStartAction(std::function<void()> action);
  ImageDownloader& withDownloadedAction(std::function<void()> action);
  ImageDownloader& withDownloadProgressChangedAction(std::function<void(int)> action);
  ImageDownloader& withLoadedAction(std::function<void()> action);
  ImageDownloader& withErrorAction(std::function<void(const std::string&)> action);
  ImageDownloader& withEndAction(std::function<void()> action);
  ImageDownloader& setEnableLog(bool enable);
  ImageDownloader& setLoadingPlaceholder(engine::ui::SpriteRef texture);
  ImageDownloader& setErrorPlaceholder(engine::ui::SpriteRef texture);
  ImageDownloader& setCached(bool keep);
  void start();

  // Deletes the cache file of the address (its absolute form's name); logged, never thrown.
  static void ClearCache(std::string_view address);
  // Deletes the cache folder with everything in it; nothing while no folder is fixed.
  static void ClearAllCachedFiles();

  // 32 upper-case hex digits: the MD5 of the address's absolute form; nothing when it is not an http or
  // https address.
  static std::optional<std::string> CacheName(std::string_view address);
  // Sets filePath to `persistentData`/ImageDownloader/ once at start-up (BuildPersistentManagers; tests
  // set their own).
  static void FixCacheFolder(const std::filesystem::path& persistentData);

 private:
  void OnDestroy() override;

  void Say(std::string_view line) const;
  void Run(const std::function<void()>& action) const;
  void ShowSprite(const engine::ui::SpriteRef& sprite) const;
  std::filesystem::path CacheFile() const;
  engine::Routine Download();
  // Fails this request and its joiners with kDownloadError + `why`.
  void DownloadFailed(std::string_view why);
  void FailJoiners(const std::string& message);
  void ShowFromFile();
  engine::Routine Loader(engine::ui::SpriteRef texture);
  void Fail(std::string_view message);
  void Finish();
  // Out of the in-flight table, when this request is the one listed (then true).
  bool LeaveInFlight();

  std::vector<engine::Ref<ImageDownloader>> joiners_;
};

}  // namespace ludo
