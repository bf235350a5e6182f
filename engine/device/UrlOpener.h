// SPDX-License-Identifier: MIT
// Opens an address outside the program (the browser, a payment app for "upi:" links). The process has one
// current opener: the system's (xdg-open) unless a test installs a recording one. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::device {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Hands the address on when it is one: a scheme ("https:", "upi:", ...) other than "file:", no blank
  // or control characters. Anything else, or a launch that fails, is logged and gives false.
  bool Open(std::string_view url);

  static UrlOpener& Current();
  template <std::derived_from<UrlOpener> T>
  static T& Install(std::unique_ptr<T> opener) {
    T& installed = *opener;
    Replace(std::move(opener));
    return installed;
  }
  // Back to the system's opener.
  static void Reset();

 protected:
  // Gets an address that passed the checks.
  virtual bool Launch(const std::string& url) = 0;

 private:
  static void Replace(std::unique_ptr<UrlOpener> opener);
};

// Runs `xdg-open URL` without a shell, the address as its one argument, and does not wait for it.
class SystemUrlOpener final : public UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace engine::device
