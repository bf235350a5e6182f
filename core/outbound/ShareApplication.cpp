// SPDX-License-Identifier: MIT
#include "core/outbound/ShareApplication.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ApplicationManager.h"
#include "core/Constant.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/Theme.h"
#include "engine/base/Log.h"
#include "engine/device/Share.h"
#include "engine/render/SdlPictures.h"

namespace ludo {

// Prepares a picture of the application's icon and passes it, with the caller's subject and text,
// to the engine's share. It gives up early, without telling the caller, when the network or the
// picture is missing.
void ShareApplication(std::string_view subject, std::string_view text) {
  if (!ApplicationManager::GetInternetStatus()) {
    dialogs::ShowToast(Constant::MESSAGE_INTERNET_CONNECTION_ERROR);
    return;
  }
  const std::optional<std::filesystem::path> file = ApplicationManager::CacheFile(kShareFile);
  const std::shared_ptr<const engine::render::PixelBuffer> icon =
      engine::render::PixelsOf(engine::ui::Sprite{std::string(ui::kTheme.appIconSprite), 0, 0, {}});
  // The order matters: the file and the icon are tested before SavePng dereferences them, and the
  // share below needs the saved file.
  if (!file || icon == nullptr || !engine::render::SavePng(*icon, *file)) {
    engine::LogWarning("Share: no picture to share");
    return;
  }
  engine::device::Share::Current().Open({std::string(subject), std::string(text), *file});
}

}  // namespace ludo
