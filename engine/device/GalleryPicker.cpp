// SPDX-License-Identifier: MIT
#include "engine/device/GalleryPicker.h"

#include "engine/base/Log.h"

namespace engine::device {
namespace {

// Keeps the current picker in a function-local static that starts with an empty path, so Show only
// logs until another picker is installed. Replacing the picker destroys it along with its
// subscribers.
std::unique_ptr<GalleryPicker>& Current() {
  static std::unique_ptr<GalleryPicker> picker = std::make_unique<FixedPathPicker>("");
  return picker;
}

}  // namespace

GalleryPicker& GalleryPicker::Current() {
  return *device::Current();
}

void GalleryPicker::Reset() {
  device::Current() = std::make_unique<FixedPathPicker>("");
}

void GalleryPicker::Replace(std::unique_ptr<GalleryPicker> picker) {
  device::Current() = std::move(picker);
}

void FixedPathPicker::Show(std::string_view, std::string_view, int) {
  if (path_.empty()) {
    LogInfo("GalleryPicker: no picture to pick on this machine (the setting PickerImagePath is empty)");
    return;
  }
  // Subscribers run before Show returns, so they must subscribe first.
  Picked.Raise(path_);
}

}  // namespace engine::device
