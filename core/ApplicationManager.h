// SPDX-License-Identifier: MIT
// The persistent manager that every screen leans on for application-wide state and small services: the
// two application events, the offline flag, toasts, validators, device and version texts, server times,
// shared sprites, chat files. One lives on "_Splash" and is kept across every screen load; everything
// reaches it through `Instance` (the stateless services are static and need no instance).
//
// Lifecycle:
//   OnEnable   sets Instance, keeps its top-most parent across screens, deletes the lobby chat files,
//              attaches to ScaleRatioStored and to App::ScreenChanged.
//   Start      sets CachePath and creates that folder.
//   OnDisable  detaches both handlers.
//   OnApplicationPause(false)  raises OnApplicationForground, unless in offline mode.
//   A screen change to any screen but "_Splash" raises OnSceneChanged(scale) once a scale is known: read
//   from the preference store while none is known, afterwards replaced only by ScaleRatioStored.
//
// Hooks for the subsystems that come later and cannot be seen from here:
//   OfflineModeChanged   raised by every SetOfflineMode with its value; the hub client's offline mode
//                        follows it.
//   ScaleRatioStored     raised by the server link once the start-up check's reply stored "pk_scale_ratio".
//   onUpdateUserPeer     the server link's peer-update routine, which UpdatePeer starts.
//   onShowMarquee        the lobby's marquee, which ShowMarquee resets and fills.
//   engine::net::Reachability  the network layer's probe behind GetInternetStatus.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace ludo {

class ApplicationManager final : public engine::Component {
 public:
  // The live manager; empty before the first one became active.
  inline static engine::Ref<ApplicationManager> Instance;

  // The application came back from the background (not raised in offline mode).
  inline static engine::Event<> OnApplicationForground;
  // A screen other than "_Splash" became active, or a new scale was stored: the canvases' UI scale.
  inline static engine::Event<float> OnSceneChanged;

  inline static engine::Event<bool> OfflineModeChanged;
  inline static engine::Event<> ScaleRatioStored;
  // Makes the peer-update routine: (IsLogout, delayTime).
  inline static std::function<engine::Routine(bool, float)> onUpdateUserPeer;
  inline static std::function<void(std::string_view)> onShowMarquee;

  // The image-copy folder: the temporary-cache folder followed by "/Resources/Cache/"; set at Start.
  inline static std::string CachePath;

  // The last UI scale seen; 0 until one is read.
  float scaleFactor = 0;

  // Offline mode (false at start) blocks OnApplicationForground.
  static bool IsOfflineMode() { return isOfflineMode_; }
  // Stores the flag and raises OfflineModeChanged with it.
  static void SetOfflineMode(bool value);
  // Clears the flag only: the hub client is not told.
  static void SetOnlineMode();

  // Regular expressions that ignore case; true when the text contains a match (the anchored ones must
  // match as a whole). The PAN pattern has no anchors: a longer text passes when it contains a PAN.
  static bool IsValidEmail(std::string_view strIn);
  static bool IsValidPassword(std::string_view strIn);
  static bool IsValidUpi(std::string_view strIn);
  static bool IsValidPanNo(std::string_view strIn);

  // True unless the network is reported as not reachable.
  static bool GetInternetStatus();
  // 32 lower-case hexadecimal digits, the same on every run of this machine (engine/device/DeviceInfo.h).
  static std::string GetDeviceId();
  // "Linux" on the desktop.
  static std::string GetDeviceType();
  // "Version " and the project's version; the flag changes nothing.
  static std::string GetAppVersion(bool IsBetaRealease = false);
  // Switches the culture to "en-IN" (engine/base/Culture.h) for every later number and date text, and
  // returns its currency sign, "₹".
  static std::string GetRupeeSymbol();

  // The server's date text (ISO 8601 as records carry it, or the "en-IN" forms "dd-MM-yyyy" and
  // "dd/MM/yyyy" with an optional "HH:mm" or "HH:mm:ss") taken as UTC (a text with its own offset as
  // that instant) and given as the machine's local wall-clock time. Nothing, with a logged warning, for
  // a text that is not a date.
  static std::optional<engine::json::DateTime> UtcToLocalTimeZone(std::string_view dateString);
  // Whole seconds from now (engine::WallClock) to StartTime, truncated toward zero; negative when it has
  // passed. Nothing when StartTime is not a date.
  static std::optional<std::int64_t> TotalSecondsFromParticularDate(std::string_view StartTime);

  // "default/User/" and the name up to its first "."; without a name the profile-picture base address
  // followed by PicURL; with neither "default/User/".
  static std::string GetDefaultUserImagePath(std::string_view defaultImageName, std::string_view PicURL);
  // The part after the last "/" (the whole text when it has none).
  static std::string GetFileName(std::string_view hrefLink);
  // Deletes every file in CachePath.
  static void DeleteCache();

  // Chat files live in the temporary-cache folder under "ChatData", one "<table>.txt" per table. The
  // table name comes from the server: it is reduced to a safe file name (engine/storage/SafeFileName.h),
  // so it never leaves that folder.
  // Creates the folder and the table's file (empty) when missing and gives the file's path; empty, with a
  // logged error, when they cannot be made.
  static std::string GetChatDirectoryPath(std::string_view TableName);
  static void InitChatDirecotry(std::string_view fileName);
  // The paths of all files in the chat folder, sorted; empty when the folder does not exist.
  static std::vector<std::string> GetChatFiles();
  // Deletes every chat file whose lower-cased file name contains "lobby".
  static void ClearLobbyChatData();
  // Deletes every chat file whose file name ("<table>.txt") is not in the list.
  static void ClearClubChatData(const std::vector<std::string>& avalFiles);

  // A log line on the desktop, when the vibration setting is on.
  static void Vibrate();
  // Hands the message to onShowMarquee, when set.
  static void ShowMarquee(std::string_view message);
  // Opens the contact data's social-page link (`Facebook`) with the URL opener.
  static void LikeApp();
  // Loads "_Login"; nothing else is cleared.
  static void Logout();
  // Stops the running peer-update routine and starts onUpdateUserPeer(IsLogout, 0) on this manager; the
  // delay passed on is always 0. Nothing while no hook is set.
  void UpdatePeer(bool IsLogout = false, float delayTime = 0);

  // `value` letters, each drawn from a-z and A-Z (engine/base/Random.h); empty for 0 or less.
  static std::string GetNumberAsEncy(int value);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnActiveScreenChanged(const std::string& screen);
  void OnGetScaleRatio();
  // Raises OnSceneChanged(scaleFactor) when a scale is known and someone listens.
  void RaiseSceneChanged();

  inline static bool isOfflineMode_ = false;
  engine::RoutineHandle peerUpdate_;
  engine::Subscription scaleRatioStored_;
  engine::Subscription screenChanged_;
};

}  // namespace ludo
