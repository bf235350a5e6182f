// SPDX-License-Identifier: MIT
#include "engine/render/Pictures.h"

#include "engine/base/Log.h"

namespace engine::render {
namespace {

// Stands in until the drawing layer installs its own.
class NoPictures final : public Pictures {
 public:
  ui::SpriteRef LoadSprite(std::string_view) override { return nullptr; }
  std::optional<PixelBuffer> Decode(std::string_view) override {
    LogWarning("Pictures: no picture decoder installed");
    return std::nullopt;
  }
  ui::SpriteRef MakeSprite(PixelBuffer) override {
    LogWarning("Pictures: no drawing layer to make sprites");
    return nullptr;
  }
  std::optional<std::string> EncodeJpeg(const PixelBuffer&) override {
    LogWarning("Pictures: no JPEG encoder installed");
    return std::nullopt;
  }
  bool WritePng(const ui::Sprite&, const std::filesystem::path&) override {
    LogWarning("Pictures: no PNG encoder installed");
    return false;
  }
};

std::unique_ptr<Pictures>& Current() {
  static std::unique_ptr<Pictures> pictures = std::make_unique<NoPictures>();
  return pictures;
}

}  // namespace

Pictures& Pictures::Current() {
  // The qualifier is needed: inside the class a plain Current() would name this member and call
  // itself forever.
  return *render::Current();
}

void Pictures::Reset() {
  render::Current() = std::make_unique<NoPictures>();
}

// The previous implementation is destroyed here, so references obtained earlier from Current() or
// Install() dangle. The argument must not be null, since Current() dereferences it.
void Pictures::Replace(std::unique_ptr<Pictures> pictures) {
  render::Current() = std::move(pictures);
}

}  // namespace engine::render
