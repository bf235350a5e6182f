// SPDX-License-Identifier: MIT
#include "core/SplashScreen.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Constant.h"
#include "core/PersistentManagers.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo {
namespace {

using engine::ui::CreateUiObject;
using engine::ui::RectTransform;

constexpr engine::Vector2 kReferenceResolution{1080, 1920};
// Deep blue under the board's four colours.
constexpr engine::Color kBackground{0.063f, 0.129f, 0.255f, 1};

RectTransform& Stretched(RectTransform& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return rect;
}

void Build(const std::string& ipEchoUrl) {
  RectTransform& canvas = CreateUiObject(std::string(SplashScreen::kCanvas));
  canvas.Owner().AddComponent<engine::ui::Canvas>();
  auto& scaler = canvas.Owner().AddComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kReferenceResolution;
  scaler.matchWidthOrHeight = 0.5f;

  Stretched(CreateUiObject("Background", canvas)).Owner().AddComponent<engine::ui::Image>().color =
      kBackground;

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

  BuildPersistentManagers(ipEchoUrl);
}

}  // namespace

engine::App::ScreenBuilder SplashScreen::Builder(std::string ipEchoUrl) {
  return [ipEchoUrl = std::move(ipEchoUrl)](engine::App&) { Build(ipEchoUrl); };
}

}  // namespace ludo
