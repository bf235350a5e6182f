// SPDX-License-Identifier: MIT
#include "net/RpcSupport.h"

#include <charconv>
#include <optional>

#include "core/ApplicationManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"

namespace ludo::rpc {

engine::json::Text ProfileUserId() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->UserId : std::nullopt;
}

engine::json::Text ProfileGuid() {
  const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
  return profile ? profile->Guid : std::nullopt;
}

void ShowDataLoader() {
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->ShowDataLoader();
  }
}

void HideDataLoader() {
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->HideDataLoader();
  }
}

void ShowLoader(std::string_view message) {
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->ShowLoader(message);
  }
}

void HideLoader() {
  if (ApplicationDialogManager* dialogs = ApplicationDialogManager::Instance.Get()) {
    dialogs->HideLoader();
  }
}

void Toast(std::string_view message) {
  if (ApplicationManager* application = ApplicationManager::Instance.Get()) {
    application->ShowToast(message);
  }
}

std::string DecimalText(double value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string AppVersionText() {
  return LUDO_APP_VERSION;
}

}  // namespace ludo::rpc
