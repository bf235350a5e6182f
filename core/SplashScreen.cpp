// SPDX-License-Identifier: MIT
#include "core/SplashScreen.h"

#include <memory>
#include <optional>
#include <string>

#include "core/PersistentManagers.h"
#include "core/startup/DialogAutoUpdateController.h"
#include "core/startup/SplashController.h"
#include "core/startup/Versions.h"
#include "core/ui/Widgets.h"
#include "engine/json/Ascii.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

using engine::ui::CreateUiObject;
using engine::ui::RectTransform;

struct Options {
  std::string ipEchoUrl;
  StartupPlatform platform;
  std::string updatePublicKey;
};

void Build(const Options& options) {
  // First, so that the scale manager wakes before any canvas is loaded: the screens are laid out for the
  // size of the screen until the server's ratio comes, and the scale table's values would shrink them
  // by about a third until then.
  BuildPersistentManagers(options.ipEchoUrl);
  RectTransform& canvas = AddScreenCanvas(std::string(SplashScreen::kCanvas));

  RectTransform& logo = CreateUiObject("Logo", canvas);
  logo.sizeDelta = ui::kTheme.splashLogo;
  logo.anchoredPosition = {0, ui::kTheme.splashLogoY};
  auto& image = logo.Owner().AddComponent<engine::ui::Image>();
  image.preserveAspect = true;
  if (std::optional<engine::ui::Sprite> sprite =
          engine::Resources::Load<engine::ui::Sprite>(SplashScreen::kLogoSprite)) {
    image.sprite = std::make_shared<const engine::ui::Sprite>(std::move(*sprite));
  }

  // Shown only once a start-up reply says the service runs for real money; it draws nothing of its own.
  RectTransform& footer = CreateUiObject("Footer", canvas);
  footer.anchorMin = {0, 0};
  footer.anchorMax = {1, 0};
  footer.pivot = {0.5f, 0};
  footer.sizeDelta = {0, 140};
  footer.Owner().SetActive(false);

  RectTransform& version = CreateUiObject("TxtAppVersion", canvas);
  version.anchorMin = {0.5f, 0};
  version.anchorMax = {0.5f, 0};
  version.sizeDelta = {900, 60};
  version.anchoredPosition = {0, 180};
  auto& versionText = version.Owner().AddComponent<engine::ui::Text>();
  versionText.fontSize = 36;
  versionText.color = engine::Color::White();
  versionText.alignment = engine::ui::TextAnchor::MiddleCenter;

  DialogAutoUpdateController& update = BuildDialogAutoUpdate(canvas, options.updatePublicKey);
  auto& controller = canvas.Owner().AddComponent<SplashController>(options.platform);
  controller.Footer = engine::Ref<engine::Object>(&footer.Owner());
  controller.TxtAppVersion = engine::Ref<engine::ui::Text>(&versionText);
  controller.DialogAutoUpdate = engine::Ref<DialogAutoUpdateController>(&update);
}

}  // namespace

engine::App::ScreenBuilder SplashScreen::Builder(const Settings& settings) {
  // Values pasted into a settings file often carry a stray blank or line end.
  Options options{std::string(engine::json::TrimBlanks(settings.IpEchoURL)),
                  PlatformFromName(settings.PlatformName),
                  std::string(engine::json::TrimBlanks(settings.UpdatePublicKey))};
  return [options = std::move(options)](engine::App&) { Build(options); };
}

}  // namespace ludo
