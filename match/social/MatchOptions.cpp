// SPDX-License-Identifier: MIT
#include "match/social/MatchOptions.h"

#include <string>

#include "core/ui/Layout.h"
#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ludo {
namespace {

// The strips lie between the board (480 from the middle) and the seats' cards (570).
constexpr float kStripY = 525;
// 90 high and centred on 525, the strip covers 480 to 570, the whole gap. A side place is 240 wide
// at 380 from the middle and so ends at 380 + 120 = 500, half of the strip's width.
constexpr engine::Vector2 kTopStrip{1000, 90};
// The button (80), two toggles (130 each), three gaps of 16 and the side padding of 32 take 420 of
// the 620, which leaves 200 for the count.
constexpr engine::Vector2 kEvenOddPanel{620, 90};
constexpr engine::Vector2 kIconButton{80, 80};
constexpr engine::Vector2 kChoiceToggle{130, 70};
constexpr engine::Vector2 kAutoRollToggle{240, 70};
// The help and chat buttons towards the board's edges, the auto-roll toggle in the middle.
constexpr float kSideX = 380;
constexpr float kPanelSpacing = 16;
// The two fives leave 90 - 10 = 80 of the panel's height, just what an icon button needs.
constexpr engine::ui::RectOffset kPanelPadding{16, 16, 5, 5};

// Puts the Button on the image's own object, so the icon itself is what is pressed, and returns
// the button, not the image.
engine::Ref<engine::ui::Button> AddIconButton(ui::Layout& into, std::string name, std::string_view sprite) {
  engine::ui::Image& image = *into.AddImage(std::move(name), sprite, kIconButton).Get();
  image.type = engine::ui::Image::Type::Simple;
  return engine::Ref<engine::ui::Button>(&image.Owner().AddComponent<engine::ui::Button>());
}

}  // namespace

// Builds both strips and collects references to the controls; what a press or a toggle does is for
// the holder of the result to connect.
MatchOptions BuildMatchOptions(engine::ui::RectTransform& canvas) {
  MatchOptions options;
  engine::ui::RectTransform& top = engine::ui::CreateUiObject("OptionsTop", canvas);
  top.anchoredPosition = {0, kStripY};
  top.sizeDelta = kTopStrip;
  // Each in a place of its own, so that none moves when another hides.
  const auto place = [&top](std::string name, float x) {
    engine::ui::RectTransform& slot = engine::ui::CreateUiObject(std::move(name), top);
    slot.anchoredPosition = {x, 0};
    // Each place is as wide as the auto-roll toggle, the widest control of this strip, so one size
    // fits all three.
    slot.sizeDelta = {kAutoRollToggle.x, kTopStrip.y};
    return ui::Row::On(slot);
  };
  ui::Row help = place("HelpPlace", -kSideX);
  options.BtnHelp = AddIconButton(help, "BtnHelp", "GamePlay/btn_help");
  ui::Row autoRoll = place("AutoRollPlace", 0);
  options.toggleAutoDiceRoll =
      autoRoll.AddToggle("toggleAutoDiceRoll", "Auto Roll", ui::kTheme.choice, nullptr, kAutoRollToggle);
  ui::Row chat = place("ChatPlace", kSideX);
  options.BtnChat = AddIconButton(chat, "BtnChat", "GamePlay/btn_chat");

  // The negated y mirrors the top strip to the other side of the board.
  engine::ui::Image& panel =
      AddImage(canvas, "EvenOddPanel", "GamePlay/options_panel", {0, -kStripY}, kEvenOddPanel);
  ui::Row row = ui::Row::On(panel.Transform(), kPanelSpacing, kPanelPadding);
  options.BtnEvenOdd = AddIconButton(row, "BtnEvenOdd", "GamePlay/btn_evenodd");
  options.toggleEven = row.AddToggle("toggleEven", "Even", ui::kTheme.choice, nullptr, kChoiceToggle);
  options.toggleOdd = row.AddToggle("toggleOdd", "Odd", ui::kTheme.choice, nullptr, kChoiceToggle);
  options.txtEvenOddStatus = row.AddText("txtEvenOddStatus", ui::kTheme.onBackdrop, "0 Left");
  // The reference is to the panel's object, the parent of the four controls, so switching it off
  // hides them together.
  options.EvenOddPanel = engine::Ref<engine::Object>(&panel.Owner());
  return options;
}

}  // namespace ludo
