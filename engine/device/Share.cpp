// SPDX-License-Identifier: MIT
#include "engine/device/Share.h"

#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/device/Launch.h"

namespace engine::device {
namespace {

// Checks a message and hands it to the desktop's mail program. Open refuses what could not be
// passed on whole, turns the attachment into an absolute path and calls the virtual Launch, where
// SystemShare builds the arguments for xdg-email. The current share is one process-wide object,
// created on first use and swapped by Replace and Reset.
std::unique_ptr<Share>& Current() {
  static std::unique_ptr<Share> share = std::make_unique<SystemShare>();
  return share;
}

}  // namespace

bool Share::Open(const ShareContent& content) {
  // A NUL would cut the argument short without a word.
  if (content.subject.find('\0') != std::string::npos || content.text.find('\0') != std::string::npos) {
    LogWarning("Share: a subject or text with a NUL is not shared");
    return false;
  }
  // The caller's content is const, so the absolute path goes into a copy.
  ShareContent checked = content;
  if (!content.attachment.empty()) {
    std::error_code error;
    checked.attachment = std::filesystem::absolute(content.attachment, error);
    // The error from making the path absolute is tested first, because the second call reuses the
    // same variable.
    if (error || !std::filesystem::is_regular_file(checked.attachment, error)) {
      LogWarning("Share: no file to attach at " + content.attachment.string());
      return false;
    }
  }
  return Launch(checked);
}

Share& Share::Current() {
  return *device::Current();
}

void Share::Reset() {
  device::Current() = std::make_unique<SystemShare>();
}

void Share::Replace(std::unique_ptr<Share> share) {
  device::Current() = std::move(share);
}

bool SystemShare::Launch(const ShareContent& content) {
  std::vector<std::string> arguments{"--utf8", "--subject", content.subject, "--body", content.text};
  if (!content.attachment.empty()) {
    arguments.push_back("--attach");
    arguments.push_back(content.attachment.string());
  }
  return LaunchDetached("Share", "xdg-email", std::move(arguments));
}

}  // namespace engine::device
