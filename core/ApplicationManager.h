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
//   onUpdateUserPeer     the server link's peer-update routine, which UpdatePeer starts on the manager (so
//                        it may outlive its maker: it holds Refs, never raw pointers, to what it uses).
//   onShowMarquee        the lobby's marquee, which ShowMarquee resets and fills.
//   engine::net::Reachability  the network layer's probe behind GetInternetStatus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/dialogs/ToastController.h"
#include "engine/base/Math.h"
#include "engine/json/DateTime.h"
#include "engine/render/PixelBuffer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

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

  // Set on the screen object: the template toast, an inactive toast under the canvas where toasts appear.
  engine::Ref<ToastController> Toast;
  // The toasts made so far and not yet cleared.
  std::vector<engine::Ref<engine::Object>> ToastObjectList;

  // One toast at a time over ToastObjectList (ReplaceToast, ToastController.h).
  void ShowToast(std::string_view Message, bool IsAutoHide = true);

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
  // The whole text is a PAN: five ASCII letters, four digits and a letter, in either letter case.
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
  // The file `name` in CachePath; nothing, with a logged warning, before CachePath is set, so that nothing
  // lands in the current folder.
  static std::optional<std::filesystem::path> CacheFile(std::string_view name);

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

  static constexpr std::string_view kWatchFormat = "{0:D2}:{1:D2}:{2:D2}";
  // Routines that write the format into the text, filled with the whole hours (days included), the
  // minutes and the seconds of the value (the format knows {N} and {N:Dk} for N 0 to 2, and "{{", "}}").
  // IsStart false: written once. IsStart true: while the value is above 0, write it, wait 1 s of game
  // time, count down (StopWatch) or up (Watch); so the count-down shows 1 last and never 0. Each ends
  // when the text is destroyed.
  static engine::Routine StopWatch(engine::Ref<engine::ui::Text> txtStopWatch, std::int64_t totalSecond,
                                   bool IsStart, std::string StopWatchFormat = std::string(kWatchFormat));
  static engine::Routine Watch(engine::Ref<engine::ui::Text> txtWatch, std::int64_t totalSecond, bool IsStart,
                               std::string WatchFormat = std::string(kWatchFormat));

  // The resource paths of the shared sprites (loaded through engine::Resources by the drawing layer).
  static std::string GetNetworkIcon();
  static std::string GetOopsIcon();
  static std::string GetServerDisconnectIcon();
  static std::string GetArrowIcon();
  static std::string GetStarIcon();
  static std::string GetHandIcon(bool IsLeft);
  static std::string GetToggleIcon(bool status);
  static std::string GetRadioIcon(bool status);
  static std::string GetWinnerRank(int rank);
  // Empty (no sprite) for a value outside the four colours.
  static std::string GetPawnSprite(PinColor color);
  static std::string GetDefaultImage(std::string_view ImageName);
  // "Flags/default_country" for no name; "Flags/" and the name up to its first "." for a name; a name
  // that begins with "http" unchanged (it names no resource).
  static std::string GetCountryFlag(std::string_view defaultImageName);
  // The seat colour of the BoardColor codes; clear (all 0) for a value outside the four colours.
  static engine::Color GetColor(PinColor color);

  // The sprite shown for a picture that could not be had.
  static constexpr std::string_view kPictureNotFound = "banner_notfound";
  // A sprite covering the whole texture, pivot at its lower-left corner (engine/render/Pictures.h).
  static engine::ui::SpriteRef GetSpriteFromTexture(engine::render::PixelBuffer texture);
  // Routines that put a picture into the image. A resource sprite of that path is put in at once.
  // Otherwise a blank path does nothing more, and anything else is fetched (HTTP GET) and decoded within
  // the limits of engine/render/Pictures.h. A failed fetch logs "WWW ERROR " and the error and leaves the
  // image as it was; bytes that are no picture show kPictureNotFound. The variant with OnDownload also
  // shows kPictureNotFound for a blank path and always ends by calling OnDownload once, whatever
  // happened; pass a weakly bound callable (engine::BindWeak). Last, a fetched picture is copied as JPEG
  // to CachePath under a safe file name made from GetFileName(address), best-effort.
  static engine::Routine GetImageFromURL(std::string defaultImagePath, engine::Ref<engine::ui::Image> image);
  static engine::Routine GetImageFromURL(std::string defaultImagePath, engine::Ref<engine::ui::Image> image,
                                         std::function<void()> OnDownload);

  // A copy 480 pixels high and floor(480 / height * width) wide; pixel (x, y) is the source's bilinear
  // sample at (x / new width, y / 480), edges clamped. Nothing for an empty source or a copy wider than
  // kMaximumScaledWidth.
  static constexpr int kScaledHeight = 480;
  static constexpr int kMaximumScaledWidth = 8192;
  static std::optional<engine::render::PixelBuffer> ScaleTexture(const engine::render::PixelBuffer& texture);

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
