// SPDX-License-Identifier: MIT
// Offers a message with a subject, a text and a file to send to other people (the phone's share sheet).
// The process has one current share: the system's (xdg-email) unless a test installs a recording one.
// Main thread only.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace engine::device {

struct ShareContent {
  std::string subject;
  std::string text;
  // A file sent with the message; empty for none.
  std::filesystem::path attachment;
};

class Share {
 public:
  virtual ~Share() = default;

  // True when the message was handed on. A subject or text holding a NUL, an attachment that is not a
  // regular file, or a launch that fails, is logged and gives false.
  bool Open(const ShareContent& content);

  static Share& Current();
  template <std::derived_from<Share> T>
  static T& Install(std::unique_ptr<T> share) {
    T& installed = *share;
    Replace(std::move(share));
    return installed;
  }
  // Back to the system's share.
  static void Reset();

 protected:
  // Gets content that passed the checks, the attachment as an absolute path.
  virtual bool Launch(const ShareContent& content) = 0;

 private:
  static void Replace(std::unique_ptr<Share> share);
};

// Runs `xdg-email --utf8 --subject SUBJECT --body TEXT [--attach FILE]` without a shell, each value as an
// argument of its own, and does not wait for it: the desktop's mail program opens with the message.
class SystemShare final : public Share {
 protected:
  bool Launch(const ShareContent& content) override;
};

}  // namespace engine::device
