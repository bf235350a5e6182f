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
#include "core/ui/Widgets.h"
#include "core/startup/Versions.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/device/PackageInstaller.h"
#include "engine/device/UpdatePackage.h"
#include "engine/net/Http.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/storage/Storage.h"

namespace ludo {

using engine::Ref;

void DialogAutoUpdateController::InitDialog(const UpdateModel& model) {
  data = model;
  Owner().SetActive(true);
  if (engine::ui::Text* version = TxtVersion.Get()) {
    version->text = "Current Version: " + ApplicationVersion();
  }
  if (engine::ui::Text* description = TxtDescription.Get()) {
    description->text = "Updating your app for better performance!";
  }
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->HideLoader();
  }
  StartDownload();
}

void DialogAutoUpdateController::HideDialog() {
  Owner().SetActive(false);
}

std::filesystem::path DialogAutoUpdateController::PackagePath() {
  return engine::storage::Storage::Folders().persistentData / kPackageFolder / kPackageFileName;
}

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
  // New tokens end the old subscriptions: one action per click.
  off_ = ListenToClicks(BtnOff, this, &DialogAutoUpdateController::OffClicked);
  close_ = ListenToClicks(BtnClose, this, &DialogAutoUpdateController::CloseClicked);
  updateNow_ = ListenToClicks(BtnUpdateNow, this, &DialogAutoUpdateController::UpdateNowClicked);
}

void DialogAutoUpdateController::OnDisable() {
  off_.Unsubscribe();
  close_.Unsubscribe();
  updateNow_.Unsubscribe();
}

void DialogAutoUpdateController::StartDownload() {
  if (IsRunning(download_)) {
    return;
  }
  if (engine::ui::Button* button = BtnUpdateNow.Get()) {
    button->SetInteractable(false);
  }
  download_ = StartRoutine(downLoadFromServer());
}

void DialogAutoUpdateController::DownloadFailed() {
  if (engine::ui::Button* button = BtnUpdateNow.Get()) {
    button->SetInteractable(true);
  }
}

void DialogAutoUpdateController::ShowProgress() {
  if (engine::ui::Image* bar = Progress.Get()) {
    bar->fillAmount = static_cast<float>(progress_);
  }
  if (engine::ui::Text* text = TxtProgress.Get()) {
    text->text = "Complete: " + std::to_string(CompletePercent(progress_)) + " %";
  }
}

void DialogAutoUpdateController::OnProgress(std::int64_t received, std::int64_t total) {
  if (total > 0) {
    progress_ = std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0);
  }
}

engine::Routine DialogAutoUpdateController::downLoadFromServer() {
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
  const std::string saved = engine::ReadWholeFile(path.string()).value_or("");
  if (engine::device::CheckUpdatePackage(engine::crypto::AsBytes(saved), updatePublicKey_, kPackageName) !=
      engine::device::PackageCheck::Passed) {
    std::error_code error;
    std::filesystem::remove(path, error);
    engine::LogError("update: the downloaded package failed its check and was deleted; nothing is installed");
    DownloadFailed();
    co_return;
  }
  if (!installApp(path)) {
    DownloadFailed();
  }
}

bool DialogAutoUpdateController::SavePackage(const std::string& bytes) {
  const std::filesystem::path path = PackagePath();
  const auto failed = [&](const std::string& message) {
    engine::LogError("Failed To Save Data to: " + path.string());
    engine::LogError("Error: " + message);
    engine::LogError("Error saving data");
    return false;
  };
  std::error_code error;
  if (!std::filesystem::is_directory(path.parent_path(), error)) {
    if (!engine::storage::EnsurePrivateFolder(path.parent_path())) {
      return failed("the folder cannot be made");
    }
    engine::LogInfo("Created Dir");
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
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
  engine::ui::RectTransform& root = AddDialogRoot(parent, "DialogAutoUpdate");
  auto& dialog = root.Owner().AddComponent<DialogAutoUpdateController>(std::move(updatePublicKey));
  // A tap beside the panel lands here and does nothing.
  engine::ui::RectTransform& off = Stretch(engine::ui::CreateUiObject("BtnOff", root));
  off.Owner().AddComponent<engine::ui::Image>().color = engine::Color{0, 0, 0, 0};
  dialog.BtnOff = Ref<engine::ui::Button>(&off.Owner().AddComponent<engine::ui::Button>());

  engine::ui::RectTransform& panel = AddImage(root, "MainPanel", kPanelSprite, {}, {920, 820}).Transform();
  AddImage(panel, "ImgIcon", kAppIconSprite, {0, 250}, {180, 180});
  dialog.TxtDescription = Ref<engine::ui::Text>(&AddText(panel, "TxtDescription", {0, 90}, {840, 120}, 44));
  dialog.TxtVersion = Ref<engine::ui::Text>(&AddText(panel, "TxtVersion", {0, -10}, {840, 70}, 36));
  engine::ui::Image& track = AddImage(panel, "ProgressBar", "", {0, -100}, {760, 40});
  track.color = engine::Color{0.2f, 0.2f, 0.2f, 1};
  engine::ui::Image& fill = AddImage(track.Transform(), "Progress", "", {}, {760, 40});
  fill.color = engine::Color{0.16f, 0.7f, 0.3f, 1};
  fill.type = engine::ui::Image::Type::Filled;
  fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  dialog.Progress = Ref<engine::ui::Image>(&fill);
  dialog.TxtProgress = Ref<engine::ui::Text>(&AddText(panel, "TxtProgress", {0, -170}, {840, 70}, 36));
  dialog.BtnUpdateNow =
      Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnUpdateNow", "Update Now", {0, -300}));
  dialog.BtnClose =
      Ref<engine::ui::Button>(&AddCaptionButton(panel, "BtnClose", "X", {400, 350}, {100, 100}));
  return dialog;
}

}  // namespace ludo
