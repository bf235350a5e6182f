// SPDX-License-Identifier: MIT
// The system clipboard. The process has one current clipboard: the system's (SDL's, which needs the open
// window) unless a test installs a recording one. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::device {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // True when the text was put on the clipboard; a text holding a NUL, or a failure (no window), is logged
  // and gives false.
  bool SetText(std::string_view text);

  static Clipboard& Current();
  template <std::derived_from<Clipboard> T>
  static T& Install(std::unique_ptr<T> clipboard) {
    T& installed = *clipboard;
    Replace(std::move(clipboard));
    return installed;
  }
  // Back to the system's clipboard.
  static void Reset();

 protected:
  virtual bool Put(const std::string& text) = 0;

 private:
  static void Replace(std::unique_ptr<Clipboard> clipboard);
};

class SystemClipboard final : public Clipboard {
 protected:
  bool Put(const std::string& text) override;
};

}  // namespace engine::device
