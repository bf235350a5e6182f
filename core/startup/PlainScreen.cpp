// SPDX-License-Identifier: MIT
#include "core/startup/PlainScreen.h"

#include <optional>
#include <utility>

#include "core/PreferenceManager.h"
#include "core/ui/Widgets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace ludo {
namespace {

constexpr engine::Vector2 kReferenceResolution{1080, 1920};
constexpr engine::Color kBackground{0.063f, 0.129f, 0.255f, 1};

void Build(const std::string& screen, PlainScreen::Shows shows) {
  engine::ui::RectTransform& canvas = PlainScreen::AddCanvas(screen + "Canvas");

  engine::ui::Text& name = AddText(canvas, "TxtScreen", {0, 120}, {900, 120}, 64);
  name.text = screen;
  name.color = engine::Color::White();
  if (shows == PlainScreen::Shows::NameAndPlayer) {
    const std::optional<UserProfileModel> profile = PreferenceManager::GetUserProfile();
    engine::ui::Text& player = AddText(canvas, "TxtPlayer", {0, -40}, {900, 100}, 48);
    player.text = profile ? profile->UName.value_or("") : "";
    player.color = engine::Color::White();
  }
}

}  // namespace

engine::ui::RectTransform& PlainScreen::AddCanvas(std::string name) {
  engine::ui::RectTransform& canvas = engine::ui::CreateUiObject(std::move(name));
  canvas.Owner().AddComponent<engine::ui::Canvas>();
  auto& scaler = canvas.Owner().AddComponent<engine::ui::CanvasScaler>();
  scaler.uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = kReferenceResolution;
  scaler.matchWidthOrHeight = 0.5f;
  engine::ui::Image& background = AddImage(canvas, "Background", "", {}, {});
  Stretch(background.Transform());
  background.color = kBackground;
  return canvas;
}

engine::App::ScreenBuilder PlainScreen::Builder(std::string screen, Shows shows) {
  return [screen = std::move(screen), shows](engine::App&) { Build(screen, shows); };
}

}  // namespace ludo
