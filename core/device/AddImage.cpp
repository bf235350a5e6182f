// SPDX-License-Identifier: MIT
#include "core/device/AddImage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/device/TextureCompressionRate.h"
#include "engine/base/Log.h"
#include "engine/base/TextFile.h"
#include "engine/device/GalleryPicker.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Object.h"

namespace ludo {
namespace {

using engine::render::Pictures;
using engine::render::PixelBuffer;

// The size is checked before anything is read: the picked file may be anything the player has.
PixelBuffer ReadPicture(const std::string& path) {
  // With the error_code overload a missing or unreadable path sets `error` instead of throwing. A
  // file of exactly kMaximumPictureBytes is still read.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > Pictures::kMaximumPictureBytes) {
    return {};
  }
  const std::optional<std::string> bytes = engine::ReadWholeFile(path);
  if (!bytes) {
    return {};
  }
  // A failed decode ends in the same empty buffer as a failed read, so LoadImage has one test,
  // Empty(), for every failure.
  return Pictures::Current().Decode(*bytes).value_or(PixelBuffer{});
}

}  // namespace

void AddImage::Awake() {
  picked_ =
      engine::device::GalleryPicker::Current().Picked.Subscribe(engine::BindWeak(this, &AddImage::OnPicked));
}

void AddImage::Start() {
  // A widget assigned before Start is kept; only an empty reference falls back to the object's own
  // Image.
  if (!ssImage) {
    ssImage = engine::Ref<engine::ui::Image>(Owner().GetComponent<engine::ui::Image>());
  }
}

void AddImage::OnPressShowPicker() {
  engine::device::GalleryPicker::Current().Show(kPickerTitle, kPickedFileName, kPickerMaximumSize);
}

void AddImage::OnPicked(const std::string& path) {
  StartRoutine(LoadImage(path, ssImage));
}

// Both parameters are taken by value because a coroutine's frame keeps copies of them, while a
// reference could outlive the caller's string.
engine::Routine AddImage::LoadImage(std::string path, engine::Ref<engine::ui::Image> output) {
  texture = ReadPicture(path);
  // Cleared before the outcome is known, so a failed pick hands null to the widget below and the
  // previous pick's picture goes away.
  texture2 = nullptr;
  if (texture.Empty()) {
    engine::LogInfo("AddImage: the picked file is no picture that can be read");
  } else {
    // 4000 x 3000 gives divisor 8 and a 500 x 375 texture; 999 x 400 gives 1 and skips the resize.
    const int divisor = TextureCompressionRate::TextureCompressionRatio(texture.width, texture.height);
    if (divisor > 1) {
      texture = engine::render::ResizeBilinear(texture, texture.width / divisor, texture.height / divisor);
    }
    texture2 = ApplicationManager::GetSpriteFromTexture(texture);
  }
  if (engine::ui::Image* image = output.Get()) {
    image->overrideSprite = texture2;
  }
  co_return;
}

}  // namespace ludo
