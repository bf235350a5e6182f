// SPDX-License-Identifier: MIT
#include "core/ImageDownloader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "core/ImageCacheFolder.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/AbsoluteUrl.h"
#include "engine/net/Http.h"
#include "engine/render/Pictures.h"
#include "engine/scene/App.h"
#include "engine/storage/DataFolders.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using engine::render::Pictures;

// Turns one configured request into a picture on a widget, by way of a cache folder on disk. start
// checks the setup, then waits on another request's download, reads the cached file or runs
// Download. Success leads to ShowFromFile, whose Loader decodes, shows and fades the picture;
// errors lead to Fail, and both end in Finish, which schedules the carrier's destruction. Requests
// share the table of downloads in flight and the folder path, so FixCacheFolder has to run before
// a start can succeed.
constexpr std::string_view kPrefix = "[ImageDownloader] ";
constexpr std::string_view kDestroyCall = "DestroyCarrier";
constexpr std::string_view kStopped = "the download was stopped";

// What a download's transport callbacks leave for its routine, which looks once a frame.
struct Received {
  std::string body;
  std::int64_t bytes = 0;
  // Stays at -1 until a size is reported; Download shows 0 percent for a total of 0 or less.
  std::int64_t total = -1;
  // Once set it stays set, and onData then drops whatever still arrives.
  bool tooLarge = false;
};

// False, logged, when the file is there and stays.
bool RemoveCacheFile(const fs::path& file) {
  std::error_code error;
  // A file that is not there is no error for fs::remove, so it counts as removed.
  fs::remove(file, error);
  if (error) {
    engine::LogWarning(std::string(kPrefix) + "Error while removing cached file: " + error.message());
  }
  return !error;
}

// Expects the absolute form of the address. start and CacheName both pass that, which is why
// ClearCache finds the file a download stored.
std::string Md5Name(std::string_view absolute) {
  return engine::crypto::Md5Hex(engine::crypto::AsBytes(absolute), engine::crypto::HexCase::Upper);
}

std::string TooLarge() {
  return "the picture is larger than " + std::to_string(Pictures::kMaximumPictureBytes) + " bytes";
}

std::string OnOff(bool flag) {
  return flag ? "True" : "False";
}

}  // namespace

bool ImageDownloader::ENABLE_GLOBAL_LOGS = true;
std::string ImageDownloader::filePath;
std::map<std::string, engine::Ref<ImageDownloader>, std::less<>>
    ImageDownloader::underProcessImageDownloaderes;

// The carrier is destroyed by way of Finish, which is reached through start; a request that is
// never started stays on its carrier.
ImageDownloader& ImageDownloader::get() {
  return engine::Object::Create(std::string(kCacheFolder)).AddComponent<ImageDownloader>();
}

// Keeps the address as given; start checks it and replaces it with its absolute form.
ImageDownloader& ImageDownloader::load(std::string address) {
  url = std::move(address);
  Say("Url set : " + engine::Excerpt(url));
  return *this;
}

ImageDownloader& ImageDownloader::setFadeTime(float seconds) {
  fadeTime = seconds;
  Say("Fading time set : " + std::to_string(seconds));
  return *this;
}

// Keeps a reference to the widget's owner, not to the widget, and each use looks the Image up
// again. A dead image still sets rendererType, so start has to test targetObj as well.
ImageDownloader& ImageDownloader::into(engine::Ref<engine::ui::Image> image) {
  rendererType = RendererType::uiImage;
  engine::ui::Image* alive = image.Get();
  targetObj = engine::Ref<engine::Object>(alive != nullptr ? &alive->Owner() : nullptr);
  Say("Target as UIImage set : " + (alive != nullptr ? alive->Owner().Name() : std::string("null")));
  return *this;
}

ImageDownloader& ImageDownloader::withStartAction(std::function<void()> action) {
  onStartAction = std::move(action);
  Say("On start action set : ");
  return *this;
}

ImageDownloader& ImageDownloader::withDownloadedAction(std::function<void()> action) {
  onDownloadedAction = std::move(action);
  Say("On downloaded action set : ");
  return *this;
}

ImageDownloader& ImageDownloader::withDownloadProgressChangedAction(std::function<void(int)> action) {
  onDownloadProgressChange = std::move(action);
  Say("On download progress changed action set : ");
  return *this;
}

ImageDownloader& ImageDownloader::withLoadedAction(std::function<void()> action) {
  OnLoadedAction = std::move(action);
  Say("On loaded action set : ");
  return *this;
}

ImageDownloader& ImageDownloader::withErrorAction(std::function<void(const std::string&)> action) {
  onErrorAction = std::move(action);
  Say("On error action set : ");
  return *this;
}

ImageDownloader& ImageDownloader::withEndAction(std::function<void()> action) {
  onEndAction = std::move(action);
  Say("On end action set : ");
  return *this;
}

// The flag changes before the line is logged, so switching on reports itself and switching off
// does not. Setters called earlier in the chain follow the old value.
ImageDownloader& ImageDownloader::setEnableLog(bool enable) {
  enableLog = enable;
  Say("Logging enabled : " + OnOff(enable));
  return *this;
}

ImageDownloader& ImageDownloader::setLoadingPlaceholder(engine::ui::SpriteRef texture) {
  loadingPlaceholder = std::move(texture);
  Say("Loading placeholder has been set.");
  return *this;
}

ImageDownloader& ImageDownloader::setErrorPlaceholder(engine::ui::SpriteRef texture) {
  errorPlaceholder = std::move(texture);
  Say("Error placeholder has been set.");
  return *this;
}

ImageDownloader& ImageDownloader::setCached(bool keep) {
  cached = keep;
  Say("Cache enabled : " + OnOff(keep));
  return *this;
}

// The checks run from cheapest to costliest, and each failure returns at once through Fail. The
// loading placeholder and onStartAction come after the address and target checks, so a request
// failing those shows no loading state.
void ImageDownloader::start() {
  Say("Start Working.");
  if (url.empty()) {
    Fail(kNoUrlError);
    return;
  }
  std::optional<std::string> absolute = engine::net::AbsoluteHttpUrl(url);
  if (!absolute) {
    Fail(kBadUrlError);
    return;
  }
  // Hashing the absolute form lets different spellings of one address share a cache file and a
  // download.
  url = std::move(*absolute);
  if (rendererType == RendererType::none || !targetObj.Get()) {
    Fail(kNoTargetError);
    return;
  }
  if (loadingPlaceholder) {
    ShowSprite(loadingPlaceholder);
  }
  Run(onStartAction);
  // Without a folder nothing can be stored or read: the start-up fixes it before any screen asks.
  if (filePath.empty() || !engine::storage::EnsurePrivateFolder(filePath)) {
    engine::LogError(std::string(kPrefix) + "no cache folder");
    Fail(kLoadError);
    return;
  }
  // Set before the lookup, so a joiner too can build the path of the file it waits for.
  uniqueHash = Md5Name(url);
  const auto downloading = underProcessImageDownloaderes.find(uniqueHash);
  // An entry whose request is gone counts as no download and is overwritten below.
  if (downloading != underProcessImageDownloaderes.end() && downloading->second.Get() != nullptr) {
    // The joiner starts no routine of its own: the downloading request later calls its
    // ShowFromFile or Fail.
    downloading->second.Get()->joiners_.emplace_back(this);
    return;
  }
  std::error_code error;
  if (fs::is_regular_file(CacheFile(), error)) {
    Run(onDownloadedAction);
    ShowFromFile();
    return;
  }
  underProcessImageDownloaderes[uniqueHash] = engine::Ref<ImageDownloader>(this);
  StopAllRoutines();
  StartRoutine(Download());
}

std::optional<std::string> ImageDownloader::CacheName(std::string_view address) {
  const std::optional<std::string> absolute = engine::net::AbsoluteHttpUrl(address);
  if (!absolute) {
    return std::nullopt;
  }
  return Md5Name(*absolute);
}

void ImageDownloader::FixCacheFolder(const fs::path& persistentData) {
  // For persistent data in /data this gives /data/ImageDownloader/.
  filePath = (persistentData / kCacheFolder).string() + "/";
}

void ImageDownloader::ClearCache(std::string_view address) {
  const std::optional<std::string> name = CacheName(address);
  if (filePath.empty() || !name) {
    // A bad address is named first, even when the folder is missing as well.
    engine::LogWarning(std::string(kPrefix) + "Error while removing cached file: " +
                       (name ? "no cache folder" : std::string(kBadUrlError)));
    return;
  }
  if (RemoveCacheFile(fs::path(filePath) / *name) && ENABLE_GLOBAL_LOGS) {
    engine::LogInfo(std::string(kPrefix) + "Cached file has been cleared: " + engine::Excerpt(address));
  }
}

void ImageDownloader::ClearAllCachedFiles() {
  // An empty folder name would be the working folder.
  if (filePath.empty()) {
    engine::LogWarning(std::string(kPrefix) + "Error while removing cached file: no cache folder");
    return;
  }
  std::error_code error;
  // The folder itself goes too; start and Store each make it again when they need it.
  fs::remove_all(filePath, error);
  if (error) {
    engine::LogWarning(std::string(kPrefix) + "Error while removing cached file: " + error.message());
  } else if (ENABLE_GLOBAL_LOGS) {
    engine::LogInfo(std::string(kPrefix) + "All ImageDownloader cached files has been cleared.");
  }
}

void ImageDownloader::OnDestroy() {
  // Destroyed mid-download (a screen change): its joiners would wait for ever and the name would stay
  // taken.
  if (LeaveInFlight()) {
    FailJoiners(std::string(kDownloadError) + std::string(kStopped));
  }
}

void ImageDownloader::Say(std::string_view line) const {
  if (enableLog) {
    engine::LogInfo(std::string(kPrefix) + std::string(line));
  }
}

// Calling an empty std::function throws, so an action that was not set is skipped here.
void ImageDownloader::Run(const std::function<void()>& action) const {
  if (action) {
    action();
  }
}

void ImageDownloader::ShowSprite(const engine::ui::SpriteRef& sprite) const {
  if (engine::Object* target = targetObj.Get()) {
    if (auto* image = target->GetComponent<engine::ui::Image>()) {
      image->sprite = sprite;
    }
  }
}

// Needs uniqueHash: while that is empty the path names the cache folder itself.
fs::path ImageDownloader::CacheFile() const {
  return fs::path(filePath) / uniqueHash;
}

// The transport callbacks fill `received`, and this routine looks at it once a frame. Shared
// ownership keeps the buffer alive for the callbacks even if the routine is dropped first.
engine::Routine ImageDownloader::Download() {
  auto received = std::make_shared<Received>();
  engine::net::HttpRequest request;
  request.url = url;
  request.progress = [received](std::int64_t bytes, std::int64_t total) {
    received->bytes = bytes;
    received->total = total;
    // An announced size above the limit ends the download before the body has arrived.
    received->tooLarge =
        received->tooLarge || total > static_cast<std::int64_t>(Pictures::kMaximumPictureBytes);
  };
  // Kept as it arrives, so a body past the limit is cut off at the limit and never held whole.
  request.onData = [received](std::string_view bytes) {
    // Checked as well as the announced total, since a server may send no size or a wrong one.
    if (received->tooLarge || received->body.size() + bytes.size() > Pictures::kMaximumPictureBytes) {
      received->tooLarge = true;
      // Swapping with an empty string gives the memory back, which clear() need not do.
      std::string().swap(received->body);
      return;
    }
    received->body.append(bytes);
  };
  std::optional<engine::Pending<engine::net::HttpResponse>> pending =
      engine::net::Http::Send(std::move(request));
  Say("Download started.");
  while (!pending->IsReady()) {
    if (received->tooLarge) {
      pending.reset();  // withdraws the transfer
      DownloadFailed(TooLarge());
      co_return;
    }
    // 333 of 1000 bytes gives 33.3, reported as 33.
    progress = received->total > 0
                   ? static_cast<int>(std::floor(static_cast<double>(received->bytes) * 100.0 /
                                                 static_cast<double>(received->total)))
                   : 0;
    if (onDownloadProgressChange) {
      onDownloadProgressChange(progress);
    }
    Say("Downloading progress : " + std::to_string(progress) + "%");
    co_await engine::NextFrame();
  }
  const engine::net::HttpResponse response = co_await *pending;
  pending.reset();
  if (!response.Ok()) {
    DownloadFailed(response.error);
    co_return;
  }
  // The limit can be passed after the loop's last look, so a finished transfer is tested again
  // before anything is stored.
  if (received->tooLarge) {
    DownloadFailed(TooLarge());
    co_return;
  }
  std::string why;
  if (!image_cache::Store(CacheFile(), received->body, why)) {
    DownloadFailed(why);
    co_return;
  }
  std::string().swap(received->body);
  // Runs after the store, so the new file counts in the total and is itself spared.
  image_cache::Trim(CacheFile(), kMaximumCacheBytes);
  // Out of the table before any action runs: a request started from one finds the file.
  LeaveInFlight();
  // Moved to a local list, so actions that run during the loop cannot change what it walks over.
  const std::vector<engine::Ref<ImageDownloader>> joiners = std::exchange(joiners_, {});
  Run(onDownloadedAction);
  for (const engine::Ref<ImageDownloader>& joiner : joiners) {
    if (ImageDownloader* alive = joiner.Get()) {
      alive->Run(alive->onDownloadedAction);
      alive->ShowFromFile();
    }
  }
  // Comes last because it stops this component's routines before starting the Loader.
  ShowFromFile();
}

void ImageDownloader::DownloadFailed(std::string_view why) {
  // Leaves the table before any error action runs, so a retry started from one downloads afresh
  // instead of joining a request that has failed.
  LeaveInFlight();
  const std::string message = std::string(kDownloadError) + std::string(why);
  Fail(message);
  FailJoiners(message);
}

void ImageDownloader::FailJoiners(const std::string& message) {
  for (const engine::Ref<ImageDownloader>& joiner : std::exchange(joiners_, {})) {
    // One going down with the same screen gets nothing.
    ImageDownloader* alive = joiner.Get();
    if (alive != nullptr && alive->IsActiveAndEnabled()) {
      alive->Fail(message);
    }
  }
}

bool ImageDownloader::LeaveInFlight() {
  const auto downloading = underProcessImageDownloaderes.find(uniqueHash);
  // The entry must be this very request: a joiner has the same uniqueHash and must not remove the
  // downloader's entry.
  if (downloading == underProcessImageDownloaderes.end() ||
      !(downloading->second == engine::Ref<ImageDownloader>(this))) {
    return false;
  }
  underProcessImageDownloaderes.erase(downloading);
  return true;
}

// Serves cache hits, finished downloads and joiners alike. Each carrier runs its own Loader, so
// every request fades by its own fadeTime into its own target.
void ImageDownloader::ShowFromFile() {
  progress = 100;
  if (onDownloadProgressChange) {
    onDownloadProgressChange(100);
  }
  std::error_code error;
  if (!fs::is_regular_file(CacheFile(), error)) {
    Fail(kLoadError);
    return;
  }
  StopAllRoutines();
  StartRoutine(Loader(nullptr));
}

// A null texture means the cache file; Fail passes the error placeholder instead, which skips
// reading and decoding.
engine::Routine ImageDownloader::Loader(engine::ui::SpriteRef texture) {
  if (!texture) {
    Say("Start loading image.");
    std::error_code error;
    const std::uintmax_t size = fs::file_size(CacheFile(), error);
    std::optional<engine::render::PixelBuffer> pixels;
    // The size is tested before reading, so an oversized file is never loaded into memory.
    if (!error && size <= Pictures::kMaximumPictureBytes) {
      if (const std::optional<std::string> bytes = engine::ReadWholeFile(CacheFile().string())) {
        pixels = Pictures::Current().Decode(*bytes);
      }
    }
    if (pixels) {
      texture = Pictures::Current().MakeSprite(std::move(*pixels));
    }
    if (!texture) {
      // Damaged or no picture at all: it would fail the same way at every later start.
      RemoveCacheFile(CacheFile());
      Fail(kLoadError);
      co_return;
    }
  }
  // A target destroyed in the meantime skips the display, yet the request still runs
  // OnLoadedAction and finishes.
  if (engine::Object* target = targetObj.Get()) {
    if (engine::ui::Image* image = target->GetComponent<engine::ui::Image>()) {
      image->sprite = texture;
      // Read before the alpha is zeroed, so the fade ends at the widget's own value. With 0.8 and
      // a fadeTime of 2, half a second gives 0.2.
      const float fullAlpha = image->color.a;
      if (fadeTime > 0) {
        image->color.a = 0;
        const engine::Clock& clock = engine::App::Current().Clock();
        const double begun = clock.Time();
        engine::Ref<engine::ui::Image> fading(image);
        for (double elapsed = 0; elapsed < fadeTime;) {
          co_await engine::NextFrame();
          // The widget may be destroyed between frames, so the reference is resolved again after
          // each wait.
          engine::ui::Image* still = fading.Get();
          if (still == nullptr) {
            break;
          }
          elapsed = clock.Time() - begun;
          // The cap at 1 makes the last step land on the full alpha even when a frame overshoots
          // fadeTime.
          still->color.a = fullAlpha * static_cast<float>(std::min(1.0, elapsed / fadeTime));
        }
      }
    }
  }
  Say("Image has been loaded.");
  Run(OnLoadedAction);
  success = true;
  Finish();
}

// With an error placeholder the Loader calls Finish later, so this returns early to keep
// onEndAction from running twice. That Loader gets a texture and cannot come back here.
void ImageDownloader::Fail(std::string_view message) {
  success = false;
  const std::string text(message);
  engine::LogWarning(std::string(kPrefix) + "Error : " + text);
  if (onErrorAction) {
    onErrorAction(text);
  }
  if (errorPlaceholder) {
    StopAllRoutines();
    StartRoutine(Loader(errorPlaceholder));
    return;
  }
  Finish();
}

void ImageDownloader::Finish() {
  // A request that failed before it had a name has no file, and CacheFile would then be the
  // folder.
  if (!cached && !uniqueHash.empty()) {
    RemoveCacheFile(CacheFile());
  }
  Run(onEndAction);
  Say("Operation has been finished.");
  Invoke(kDestroyCall, kDestroyDelay, [this] { Owner().Destroy(); });
}

}  // namespace ludo
