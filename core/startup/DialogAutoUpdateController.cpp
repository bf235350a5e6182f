// SPDX-License-Identifier: MIT
#include "core/startup/DialogAutoUpdateController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "core/AudioManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/startup/Versions.h"
#include "core/ui/DialogFrame.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/device/PackageInstaller.h"
#include "engine/device/UpdatePackage.h"
#include "engine/net/Http.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"

namespace ludo {

// The order counts: the model is stored first because the download routine reads its link from
// `data`, and the object is active before that routine is started on it.
void DialogAutoUpdateController::InitDialog(const UpdateModel& model) {
  data = model;
  Owner().SetActive(true);
  SetText(TxtVersion, "Current Version: " + ApplicationVersion());
  SetText(TxtDescription, "Updating your app for better performance!");
  dialogs::HideLoader();
  StartDownload();
}

void DialogAutoUpdateController::HideDialog() {
  Owner().SetActive(false);
}

std::filesystem::path DialogAutoUpdateController::PackagePath() {
  return engine::storage::Storage::Folders().persistentData / kPackageFolder / kPackageFileName;
}

// Halves are settled by hand: 0.125 gives 12.5 and, 12 being even, 12; 0.375 gives 37.5 and, 37
// being odd, 38. Progress outside 0 to 1 is clamped first.
int DialogAutoUpdateController::CompletePercent(double progress) {
  const double percent = std::clamp(progress, 0.0, 1.0) * 100;
  const double lower = std::floor(percent);
  const double fraction = percent - lower;
  if (fraction == 0.5) {
    return static_cast<int>(std::fmod(lower, 2) == 0 ? lower : lower + 1);
  }
  return static_cast<int>(fraction < 0.5 ? lower : lower + 1);
}

void DialogAutoUpdateController::OnEnable() {
  Listen(BtnOff, &DialogAutoUpdateController::OffClicked);
  Listen(BtnClose, &DialogAutoUpdateController::CloseClicked);
  Listen(BtnUpdateNow, &DialogAutoUpdateController::UpdateNowClicked);
}

void DialogAutoUpdateController::StartDownload() {
  // Both InitDialog and the button come through here. While a download runs, a second call changes
  // nothing, so two routines can't write the same package file.
  if (IsRunning(download_)) {
    return;
  }
  // Disabled before the routine starts, so that a routine failing early enables the button after
  // this line and not before it.
  SetInteractable(BtnUpdateNow, false);
  download_ = StartRoutine(downLoadFromServer());
}

void DialogAutoUpdateController::DownloadFailed() {
  SetInteractable(BtnUpdateNow, true);
}

void DialogAutoUpdateController::ShowProgress() {
  if (engine::ui::Image* bar = Progress.Get()) {
    bar->fillAmount = static_cast<float>(progress_);
  }
  SetText(TxtProgress, "Complete: " + std::to_string(CompletePercent(progress_)) + " %");
}

// Only stores the fraction; the routine's loop draws it. An unknown total (zero or less) keeps the
// last value, so the bar stays at 0 for such a reply. 3 of 8 bytes give 0.375, shown as 38 %.
void DialogAutoUpdateController::OnProgress(std::int64_t received, std::int64_t total) {
  if (total > 0) {
    progress_ = std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0);
  }
}

// Each exit that installs nothing goes through DownloadFailed, the one place that gives the button
// back; a new early return must do the same or the player can't retry.
engine::Routine DialogAutoUpdateController::downLoadFromServer() {
  // A retry would otherwise open with the fill of the failed attempt.
  progress_ = 0;
  ShowProgress();
  const std::string link = data.AndroidAppLink.value_or("");
  if (link.empty()) {
    engine::LogWarning("update: the version data give no download address");
    DownloadFailed();
    co_return;
  }
  engine::net::HttpRequest request;
  request.url = link;
  request.headers.push_back({"User-Agent", std::string(kUserAgent)});
  request.timeoutSeconds = kDownloadTimeoutSeconds;
  request.progress = engine::BindWeak(this, &DialogAutoUpdateController::OnProgress);
  engine::Pending<engine::net::HttpResponse> pending = engine::net::Http::Send(std::move(request));
  while (!pending.IsReady()) {
    ShowProgress();
    co_await engine::NextFrame();
  }
  const engine::net::HttpResponse response = co_await pending;
  // Draws once more, since bytes may have arrived after the loop's last drawing.
  ShowProgress();
  if (!response.Ok()) {
    engine::LogError("update: the download failed: " + response.error);
    DownloadFailed();
    co_return;
  }
  engine::LogInfo("Done downloading. Size: " + std::to_string(response.body.size()));
  if (!SavePackage(response.body)) {
    DownloadFailed();
    co_return;
  }
  // What is checked is what the installer would get: the file as it now lies on disk.
  const std::filesystem::path path = PackagePath();
  // A file that can't be read becomes an empty string and goes through the same check as any other
  // content.
  const std::string saved = engine::ReadWholeFile(path.string()).value_or("");
  if (engine::device::CheckUpdatePackage(engine::crypto::AsBytes(saved), updatePublicKey_, kPackageName) !=
      engine::device::PackageCheck::Passed) {
    std::error_code error;
    // The overload with an error code doesn't throw, so a failed delete still reaches the log and
    // DownloadFailed.
    std::filesystem::remove(path, error);
    engine::LogError("update: the downloaded package failed its check and was deleted; nothing is installed");
    DownloadFailed();
    co_return;
  }
  // After a successful start the button stays disabled, as the application has been asked to quit.
  if (!installApp(path)) {
    DownloadFailed();
  }
}

bool DialogAutoUpdateController::SavePackage(const std::string& bytes) {
  const std::filesystem::path path = PackagePath();
  // Returns false so that each failing step can log and leave in one statement.
  const auto failed = [&](const std::string& message) {
    engine::LogError("Failed To Save Data to: " + path.string());
    engine::LogError("Error: " + message);
    engine::LogError("Error saving data");
    return false;
  };
  std::error_code error;
  // An error while looking also yields false, and so leads to the attempt to make the folder.
  if (!std::filesystem::is_directory(path.parent_path(), error)) {
    if (!engine::storage::EnsurePrivateFolder(path.parent_path())) {
      return failed("the folder cannot be made");
    }
    engine::LogInfo("Created Dir");
  }
  // Truncation replaces the package of an earlier attempt, so no old bytes remain behind a shorter
  // new file.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Tested after close because buffered bytes may be written only then. The stream keeps its
  // failure state, so this one test covers the open, the write and the close.
  if (!file) {
    return failed("the file cannot be written");
  }
  engine::LogInfo("Saved Data to: " + path.string());
  return true;
}

bool DialogAutoUpdateController::installApp(const std::filesystem::path& apkPath) {
  engine::LogInfo("Installing App");
  if (!engine::device::PackageInstaller::Current().InstallPackage(apkPath)) {
    engine::LogError("update: the installer did not start");
    return false;
  }
  // True here means that the installer started; its outcome isn't known at this point.
  engine::LogInfo("Installed Succesfully");
  // Quit only once the installer runs: a quit before it would leave the player with neither.
  engine::App::Current().RequestQuit();
  return true;
}

void DialogAutoUpdateController::OffClicked() {
  PlayButtonClick();
}

void DialogAutoUpdateController::CloseClicked() {
  PlayButtonClick();
  HideDialog();
}

void DialogAutoUpdateController::UpdateNowClicked() {
  PlayButtonClick();
  StartDownload();
}

DialogAutoUpdateController& BuildDialogAutoUpdate(engine::ui::RectTransform& parent,
                                                  std::string updatePublicKey) {
  // A tap beside the panel lands on BtnOff and does nothing.
  ui::DialogFrame frame =
      ui::BuildDialogFrame(parent, {.name = "DialogAutoUpdate", .closeButton = true, .offButton = true});
  // The references below must be set before the dialog is first activated, because OnEnable
  // attaches the click handlers to these buttons.
  auto& dialog = frame.Add<DialogAutoUpdateController>(std::move(updatePublicKey));
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  frame.body.AddImage("ImgIcon", ui::kTheme.appIconSprite, ui::kTheme.largeIcon);
  dialog.TxtDescription = frame.body.AddText("TxtDescription", ui::kTheme.heading);
  dialog.TxtVersion = frame.body.AddText("TxtVersion", ui::kTheme.small);
  dialog.Progress = frame.body.AddProgressBar("ProgressBar", "Progress");
  dialog.TxtProgress = frame.body.AddText("TxtProgress", ui::kTheme.small);
  dialog.BtnUpdateNow = frame.body.AddButton("BtnUpdateNow", "Update Now");
  return dialog;
}

}  // namespace ludo
