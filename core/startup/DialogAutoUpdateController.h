// SPDX-License-Identifier: MIT
// The splash screen's in-app update: downloads the newer package, checks it and hands it to the installer.
//
//   InitDialog(data)   stores the model, activates the dialog, shows the current version and the
//                      description, hides the loader and starts the download.
//   Download           GET data.AndroidAppLink with kUserAgent; each frame until it completes the Progress
//                      fill and TxtProgress ("Complete: {0} %", CompletePercent) follow the bytes received.
//                      The bytes go to PackagePath() ("data/Pelmora.apk" under the persistent data folder).
//   Check              the file must pass CheckUpdatePackage (engine/device/UpdatePackage.h) with the
//                      settings' UpdatePublicKey and kPackageName; a file that fails is deleted.
//   Install            installApp: the installer (engine/device/PackageInstaller.h) gets the file; once it
//                      started, the application asks to quit.
// A download that fails, a failed write or check, or an installer that does not start installs nothing and
// makes BtnUpdateNow interactable again; while a download runs BtnUpdateNow is not interactable, so one
// runs at a time. Buttons, each with the click sound first (listening while the dialog is active):
// BtnUpdateNow downloads again, BtnClose hides the dialog (which stops a running download), BtnOff does
// nothing more.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/models/VersionModels.h"
#include "core/ui/DialogController.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {

class DialogAutoUpdateController final : public ui::DialogController<DialogAutoUpdateController> {
 public:
  // The application's own package name, which a package's signed manifest must carry.
  static constexpr std::string_view kPackageName = "com.pelmora.ludo";
  static constexpr std::string_view kPackageFolder = "data";
  static constexpr std::string_view kPackageFileName = "Pelmora.apk";
  static constexpr std::string_view kUserAgent =
      "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 "
      "Safari/537.36";
  // A download that has not ended after this long (real time) fails, so the button comes back.
  static constexpr double kDownloadTimeoutSeconds = 600;

  engine::Ref<engine::ui::Button> BtnOff;
  engine::Ref<engine::ui::Button> BtnClose;
  engine::Ref<engine::ui::Button> BtnUpdateNow;
  engine::Ref<engine::ui::Text> TxtDescription;
  engine::Ref<engine::ui::Text> TxtVersion;
  engine::Ref<engine::ui::Text> TxtProgress;
  engine::Ref<engine::ui::Image> Progress;
  UpdateModel data;

  // `updatePublicKey`: the settings' UpdatePublicKey.
  explicit DialogAutoUpdateController(std::string updatePublicKey)
      : updatePublicKey_(std::move(updatePublicKey)) {}

  void InitDialog(const UpdateModel& data);
  void HideDialog();
  // The download, check and install above, as a routine on this dialog.
  engine::Routine downLoadFromServer();
  // Hands the checked package to the installer; true when the installer started.
  bool installApp(const std::filesystem::path& apkPath);

  // The persistent data folder's "data/Pelmora.apk" (storage must be open).
  static std::filesystem::path PackagePath();
  // The progress (0 to 1) times 100, rounded to a whole number, halves to the even neighbour.
  static int CompletePercent(double progress);

 private:
  void OnEnable() override;
  void StartDownload();
  void DownloadFailed();
  void ShowProgress();
  void OnProgress(std::int64_t received, std::int64_t total);
  bool SavePackage(const std::string& bytes);
  void OffClicked();
  void CloseClicked();
  void UpdateNowClicked();

  std::string updatePublicKey_;
  double progress_ = 0;
  engine::RoutineHandle download_;
};

// The dialog "DialogAutoUpdate" under `parent`, inactive: a dimmed screen ("BtnOff" over it) with
// "MainPanel" holding "TxtDescription", "TxtVersion", the bar "ProgressBar" with its fill "Progress",
// "TxtProgress", "BtnUpdateNow" and "BtnClose".
DialogAutoUpdateController& BuildDialogAutoUpdate(engine::ui::RectTransform& parent,
                                                  std::string updatePublicKey);

}  // namespace ludo
