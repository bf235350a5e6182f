// SPDX-License-Identifier: MIT
// The gallery picker: the player picks a picture, and Picked is raised with the path of a file that holds
// it. The process has one current picker: the desktop's (a path given by a setting, none until the host
// installs it) unless a test installs a fake. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/Event.h"

namespace engine::device {

class GalleryPicker {
 public:
  virtual ~GalleryPicker() = default;

  // The picked file's path, once per pick; not raised when the player cancels. Subscribers go with the
  // picker when another one is installed.
  Event<const std::string&> Picked;

  // Opens the picker with `title`. A phone's picker writes the picture to `outputFileName` in its own
  // folder, no side longer than `maxSize` pixels; a picker may also hand on the picked file as it is.
  virtual void Show(std::string_view title, std::string_view outputFileName, int maxSize) = 0;

  static GalleryPicker& Current();
  template <std::derived_from<GalleryPicker> T>
  static T& Install(std::unique_ptr<T> picker) {
    T& installed = *picker;
    Replace(std::move(picker));
    return installed;
  }
  // Back to the desktop's picker without a path.
  static void Reset();

 private:
  static void Replace(std::unique_ptr<GalleryPicker> picker);
};

// The desktop's picker, without a file dialog: every Show picks the file at the path it was given, at
// once, as it is (the title, output name and size are a phone's concern). Without a path nothing is
// picked, with a log line.
class FixedPathPicker final : public GalleryPicker {
 public:
  explicit FixedPathPicker(std::string path) : path_(std::move(path)) {}

  void Show(std::string_view title, std::string_view outputFileName, int maxSize) override;

 private:
  std::string path_;
};

}  // namespace engine::device
