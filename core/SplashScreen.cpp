// SPDX-License-Identifier: MIT
#include "core/SplashScreen.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Constant.h"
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
  RectTransform& canvas = AddScreenCanvas(std::string(SplashScreen::kCanvas));

  RectTransform& logo = CreateUiObject("Logo", canvas);
  logo.sizeDelta = {560, 560};
  logo.anchoredPosition = {0, 160};
  auto& image = logo.Owner().AddComponent<engine::ui::Image>();
  image.preserveAspect = true;
  if (std::optional<engine::ui::Sprite> sprite =
          engine::Resources::Load<engine::ui::Sprite>(SplashScreen::kLogoSprite)) {
    image.sprite = std::make_shared<const engine::ui::Sprite>(std::move(*sprite));
  }

  RectTransform& loading = CreateUiObject("TxtLoading", canvas);
  loading.sizeDelta = {900, 120};
  loading.anchoredPosition = {0, -260};
  auto& text = loading.Owner().AddComponent<engine::ui::Text>();
  text.text = std::string(Constant::MESSAGE_LOADING_SCENE);
  text.fontSize = 60;
  text.color = engine::Color::White();
  text.alignment = engine::ui::TextAnchor::MiddleCenter;

  RectTransform& footer = CreateUiObject("Footer", canvas);
  footer.anchorMin = {0, 0};
  footer.anchorMax = {1, 0};
  footer.pivot = {0.5f, 0};
  footer.sizeDelta = {0, 140};
  footer.Owner().AddComponent<engine::ui::Image>().color = engine::Color{0, 0, 0, 0.35f};
  // Shown only once a start-up reply says the service runs for real money.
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

  BuildPersistentManagers(options.ipEchoUrl);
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
