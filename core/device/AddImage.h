// SPDX-License-Identifier: MIT
// A picture the player picks from the gallery (engine/device/GalleryPicker.h), scaled down and shown in an
// image widget over its own sprite. OnPressShowPicker is bound to a button on the screen object.
//
// Lifecycle:
//   Awake   subscribes to the current picker's Picked (a weakly bound handler): each pick runs
//           LoadImage(path, ssImage).
//   Start   ssImage defaults to the object's own Image.
// Pointer-down events on the object are taken and ignored, so a press here reaches nothing behind it.
//
// LoadImage reads the file itself (the HTTP layer speaks http and https only) and decodes it through the
// picture services (engine/render/Pictures.h: PNG or JPEG within their limits). Both sides are divided by
// TextureCompressionRatio (integer division) with a bilinear resize; `texture2`, a sprite of the whole
// result with its pivot at the lower-left corner, becomes the widget's override sprite. A file that cannot
// be read or decoded gives an empty texture, no sprite and no override (the widget's own sprite shows);
// nothing is reported to the player. The last texture and sprite are kept until the next pick.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/PixelBuffer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

namespace ludo {

class AddImage final : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  static constexpr std::string_view kPickerTitle = "Select Image";
  // Where a phone's picker writes the picture it hands on.
  static constexpr std::string_view kPickedFileName = "picked_image.png";
  static constexpr int kPickerMaximumSize = 512;

  engine::Ref<engine::ui::Image> ssImage;
  engine::render::PixelBuffer texture;
  engine::ui::SpriteRef texture2;

  // Opens the gallery picker with kPickerTitle, kPickedFileName and kPickerMaximumSize.
  void OnPressShowPicker();
  // Loads the picture at `path` into `output` (see above); it ends within the frame it starts in.
  engine::Routine LoadImage(std::string path, engine::Ref<engine::ui::Image> output);

  void OnPointerDown(const engine::ui::PointerEventData&) override {}

 private:
  void Awake() override;
  void Start() override;
  void OnPicked(const std::string& path);

  engine::Subscription picked_;
};

}  // namespace ludo
