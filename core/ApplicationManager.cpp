// SPDX-License-Identifier: MIT
#include "core/ApplicationManager.h"

#include <regex>
#include <string>

#include "core/Constant.h"
#include "core/PreferenceManager.h"
#include "core/quillet/Extensions.h"
#include "engine/base/Culture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Reachability.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/Storage.h"

namespace ludo {
namespace {

// C#'s IsMatch is a search: the anchors of the anchored patterns make it a whole-text match.
bool Matches(std::string_view text, const std::regex& pattern) {
  // Searching between iterators needs no copy and no terminating zero, which a string_view does
  // not promise.
  return std::regex_search(text.begin(), text.end(), pattern);
}

constexpr auto kPatternFlags = std::regex::ECMAScript | std::regex::icase;

}  // namespace

// The flag is stored before the event is raised, so a handler that asks IsOfflineMode sees the new
// value. Setting the same value again raises the event again.
void ApplicationManager::SetOfflineMode(bool value) {
  isOfflineMode_ = value;
  OfflineModeChanged.Raise(value);
}

void ApplicationManager::SetOnlineMode() {
  isOfflineMode_ = false;
}

bool ApplicationManager::IsValidEmail(std::string_view strIn) {
  // A function-local static is compiled on the first call and reused, since building a regex is
  // costly. The text after the last dot must be 2 to 4 letters or 1 to 3 digits: "info" passes,
  // "games" does not.
  static const std::regex pattern(
      R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)",
      kPatternFlags);
  return Matches(strIn, pattern);
}

bool ApplicationManager::IsValidPassword(std::string_view strIn) {
  // The two lookaheads demand a digit and a letter without consuming text, then the length is
  // checked: "abcd1234" passes, "abcdefgh" fails for want of a digit. Symbols are allowed. Length
  // counts chars, so a letter that takes several bytes in UTF-8 counts more than once.
  static const std::regex pattern(R"(^((?=.*\d)(?=.*[a-zA-Z]).{8,14})$)", kPatternFlags);
  return Matches(strIn, pattern);
}

bool ApplicationManager::IsValidUpi(std::string_view strIn) {
  // Neither character class contains "@", so exactly one is accepted, with at least one character
  // on each side. No dot is required after it.
  static const std::regex pattern(R"(^[\w.-]+@[\w.-]+$)", kPatternFlags);
  return Matches(strIn, pattern);
}

bool ApplicationManager::IsValidPanNo(std::string_view strIn) {
  // Anchored, and ASCII classes only: a longer text that holds a PAN is no PAN, and only the ten characters
  // checked here may be sent.
  static const std::regex pattern(R"(^[A-Za-z]{5}[0-9]{4}[A-Za-z]$)", kPatternFlags);
  return Matches(strIn, pattern);
}

bool ApplicationManager::GetInternetStatus() {
  return engine::net::Reachability::IsReachable();
}

std::string ApplicationManager::GetDeviceId() {
  return engine::device::DeviceId();
}

std::string ApplicationManager::GetDeviceType() {
  return engine::device::PlatformName();
}

std::string ApplicationManager::GetAppVersion(bool /*IsBetaRealease*/) {
  return std::string("Version ") + LUDO_APP_VERSION;
}

std::string ApplicationManager::GetRupeeSymbol() {
  // Must come first: the symbol is read from the culture that is current at the call.
  engine::Culture::SetCurrent("en-IN");
  return engine::Culture::CurrencySymbol();
}

void ApplicationManager::ShowToast(std::string_view Message, bool IsAutoHide) {
  ReplaceToast(Toast, ToastObjectList, Message, IsAutoHide);
}

void ApplicationManager::Vibrate() {
  if (PreferenceManager::GetVibrationStatus()) {
    engine::LogInfo("Vibrate");
  }
}

void ApplicationManager::ShowMarquee(std::string_view message) {
  if (onShowMarquee) {
    onShowMarquee(message);
  }
}

void ApplicationManager::LikeApp() {
  const ContactModel contact = PreferenceManager::GetContactUsData();
  // Facebook is optional; returning here is what allows the dereference below.
  if (Quillet::Extensions::IsNullOrEmpty(contact.Facebook)) {
    engine::LogWarning("LikeApp: no social-page link in the contact data");
    return;
  }
  engine::device::UrlOpener::Current().Open(*contact.Facebook);
}

void ApplicationManager::Logout() {
  engine::App::Current().LoadScreen(Constant::SCENE_LOGIN);
}

void ApplicationManager::UpdatePeer(bool IsLogout, float /*delayTime*/) {
  // Stopping first keeps two updates from running side by side. It happens even when no hook is
  // set, and on the first call peerUpdate_ is still a default handle.
  StopRoutine(peerUpdate_);
  if (onUpdateUserPeer) {
    peerUpdate_ = StartRoutine(onUpdateUserPeer(IsLogout, 0));
  }
}

std::string ApplicationManager::GetNumberAsEncy(int value) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  for (int i = 0; i < value; ++i) {
    // Relies on Range leaving out its upper bound: 52 letters give indexes 0 to 51, and 52 would
    // be past the end.
    text += kLetters[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kLetters.size())))];
  }
  return text;
}

void ApplicationManager::OnEnable() {
  Instance = engine::Ref<ApplicationManager>(this);
  Owner().KeepAcrossScreens();
  // Works before Start because the chat folder is derived from Storage, not from CachePath, which
  // is still unset here.
  ClearLobbyChatData();
  // No cameras to point canvases at, the host keeps running in the background itself, and the log stays
  // on: errors must stay visible and no behaviour hangs on it.
  scaleRatioStored_ =
      ScaleRatioStored.Subscribe(engine::BindWeak(this, &ApplicationManager::OnGetScaleRatio));
  // Both subscriptions are held in members so that OnDisable can detach them.
  screenChanged_ = engine::App::Current().ScreenChanged.Subscribe(
      engine::BindWeak(this, &ApplicationManager::OnActiveScreenChanged));
}

void ApplicationManager::Start() {
  // Joined as text, not with the path operator: the constant begins with "/", and joining it as a
  // path would discard the temporary-cache folder. Its closing "/" matters too, since KeepJpegCopy
  // appends the file name directly.
  CachePath = engine::storage::Storage::Folders().temporaryCache.string() +
              std::string(Constant::PATH_TEMPORARY_CACHE);
  engine::storage::EnsurePrivateFolder(CachePath);
}

void ApplicationManager::OnDisable() {
  scaleRatioStored_.Unsubscribe();
  screenChanged_.Unsubscribe();
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (!paused && !isOfflineMode_) {
    OnApplicationForground.Raise();
  }
}

void ApplicationManager::OnActiveScreenChanged(const std::string& screen) {
  if (screen == Constant::SCENE_SPLASH) {
    return;
  }
  // 0 marks a scale not yet known, so the exact comparison is sound. While the store also gives 0,
  // each later screen change reads it again.
  if (scaleFactor == 0) {
    scaleFactor = PreferenceManager::GetScaleRatio();
  }
  RaiseSceneChanged();
}

void ApplicationManager::OnGetScaleRatio() {
  // Replaces a scale that is already known, unlike the screen-change handler, which reads the
  // store while there is none.
  scaleFactor = PreferenceManager::GetScaleRatio();
  RaiseSceneChanged();
}

void ApplicationManager::RaiseSceneChanged() {
  // A stored ratio of 0 raises nothing, so subscribers never receive 0 as a scale.
  if (scaleFactor != 0 && OnSceneChanged.SubscriberCount() > 0) {
    OnSceneChanged.Raise(scaleFactor);
  }
}

}  // namespace ludo
