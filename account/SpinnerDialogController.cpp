// SPDX-License-Identifier: MIT
#include "account/SpinnerDialogController.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/ui/DialogFrame.h"
#include "core/ui/Widgets.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "net/RpcController.h"
#include "net/RpcSupport.h"

namespace ludo {
namespace {

// Runs the jackpot from the tap on Spin to the announced prize. Spin holds the claim timer and
// sends the claim; the claim event stores the new coins and starts the wheel, and the end of the
// turn makes the timer fetch its claim time and shows the prize. If no claim event arrives within
// kRefusalWait, the timer is released again. One table supplies both the angles the wheel turns to
// and the places of its labels, so a change to a slice moves both, but the wheel art has to match.
struct Slice {
  std::string_view prize;
  float angle;
};

// The wheel art (resources/Jackpot/wheel.svg) centres each prize's slice at its angle modulo 360°,
// clockwise from the top, where the pointer stands.
constexpr std::array<Slice, 8> kSlices{{{"0", 3757},
                                        {"0.5", 3982},
                                        {"1", 4072},
                                        {"1.5", 4162},
                                        {"2", 4252},
                                        {"2.5", 4382},
                                        {"3.5", 3939},
                                        {"4", 3846}}};
// Ten whole turns, so a prize missing from the table leaves the wheel upright.
constexpr float kOtherPrize = 3600;
constexpr float kRise = 850;
constexpr float kAnnouncedScale = 1.5f;
constexpr engine::Color kBetterLuck{1, 235.0f / 255, 4.0f / 255, 1};
constexpr engine::Color kWon{0, 1, 0, 1};

}  // namespace

// Prizes are compared as text: "0.5" finds its slice, while "0.50" would fall through to
// kOtherPrize.
float WheelAngle(std::string_view prize) {
  for (const Slice& slice : kSlices) {
    if (slice.prize == prize) {
      return slice.angle;
    }
  }
  return kOtherPrize;
}

void SpinnerDialogController::InitDialog() {
  Owner().SetActive(true);
}

void SpinnerDialogController::HideDialog() {
  Owner().SetActive(false);
}

// The claim event is wired only if an RpcController exists at this moment; one created later is
// picked up at the next enabling.
void SpinnerDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  const auto hide = [this] {
    PlayButtonClick();
    HideDialog();
  };
  Listen(BtnOff, hide);
  Listen(BtnClose, hide);
  Listen(BtnSpin, &SpinnerDialogController::Spin);
  if (RpcController* rpc = RpcController::Instance.Get()) {
    ListenTo(rpc->EventClaimJackpot, &SpinnerDialogController::JackpotClaimed);
  }
}

void SpinnerDialogController::Spin() {
  PlayButtonClick();
  RpcController* rpc = RpcController::Instance.Get();
  jackpot::Timer* timer = ClaimTimer.Get();
  // Both are needed before anything is locked; otherwise the button would be disabled with no
  // claim sent or no timer to release it.
  if (rpc == nullptr || timer == nullptr) {
    return;
  }
  // The countdown would unlock the button on its next frame; a second tap would claim twice.
  timer->Hold();
  SetInteractable(BtnSpin, false);
  rpc->ClaimJackpot();
  // The way back when no claim event comes: the timer is released after the wait. JackpotClaimed
  // cancels this call under the same key.
  Invoke(kClaimRefused, kRefusalWait, [this] {
    if (jackpot::Timer* held = ClaimTimer.Get()) {
      held->Release();
    }
  });
}

void SpinnerDialogController::JackpotClaimed(const JackpotModel& data) {
  // Without this the pending release could hand the timer back while the wheel is still turning.
  CancelInvoke(kClaimRefused);
  if (jackpot::Timer* timer = ClaimTimer.Get()) {
    timer->Hold();
  }
  // Disabled once more because the event may arrive after the wait has already released the timer.
  SetInteractable(BtnSpin, false);
  // Stored now, not when the wheel stops: the server has paid, and a dialog closed mid-turn must not lose it.
  PreferenceManager::UpdateUserProfile({.Coins = rpc::DecimalText(data.Coin)});
  // Raised after the profile is stored, so a listener that reads the profile finds the new coins.
  EventJackpotCoinsUpdate.Raise();
  RotateWheel(data);
}

void SpinnerDialogController::RotateWheel(const JackpotModel& data) {
  engine::ui::RectTransform* wheel = Wheel.Get();
  if (wheel == nullptr) {
    return;
  }
  engine::KillTweens(*wheel);
  // The same orientation, fewer turns behind: the turn to the table's angle is always ten turns or so, even
  // to the prize it shows already.
  wheel->localEulerAngles.z = std::fmod(wheel->localEulerAngles.z, 360.0f);
  const std::string prize = engine::json::AsString(data.Jackpot);
  // From prize "0" the wheel stands at 3757 mod 360 = 157 degrees. Winning "0" again turns it 3757
  // - 157 = 3600 degrees, ten full turns; winning "0.5" turns it 3982 - 157 = 3825, about 10.6.
  // The prize is captured as a copy because the reply's data need not outlive the turn.
  engine::TweenRotateZ(*wheel, WheelAngle(prize), kTurnSeconds).OnComplete([this, prize] {
    if (jackpot::Timer* timer = ClaimTimer.Get()) {
      timer->GetClaimTime();
    }
    Announce(prize);
  });
}

void SpinnerDialogController::Announce(std::string_view prize) {
  engine::ui::Text* text = TxtAnimated.Get();
  if (text == nullptr) {
    return;
  }
  engine::ui::RectTransform& rect = text->Transform();
  // An earlier announcement may still be running. Its movement and scale belong to the transform
  // and its fade to the text, so both are stopped before the starting state is set.
  engine::KillTweens(rect);
  engine::KillTweens(*text);
  const bool none = prize == "0";
  text->text = none ? "Better Luck Next Time!" : "+" + std::string(prize);
  text->color = none ? kBetterLuck : kWon;
  // Both colours are opaque, so the alpha is cleared for the fade to start from nothing.
  text->color.a = 0;
  rect.localScale = {1, 1, 1};
  rect.SetLocalPosition({0, 0, 0});
  engine::TweenFade(*text, 1, 1);
  engine::TweenScale(rect, kAnnouncedScale, 0.5).SetEase(engine::Ease::InBounce);
  // Fade, scale and rise start together, and the rise ends after 1 second. The text then waits 1
  // second, fades for 1 and moves back unseen for 1, about 4 seconds in all.
  engine::TweenLocalMove(rect, {0, kRise, 0}, 1).OnComplete([alive = TxtAnimated] {
    engine::ui::Text* shown = alive.Get();
    if (shown == nullptr) {
      return;
    }
    engine::TweenSequence(*shown)
        .AppendInterval(1)
        .Append(engine::TweenFade(*shown, 0, 1))
        .Append(engine::TweenLocalMove(shown->Transform(), {0, 0, 0}, 1));
  });
}

SpinnerDialogController& BuildSpinnerDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "SpinnerDialog",
                                                        .title = true,
                                                        .titleText = "Jackpot",
                                                        .closeButton = true,
                                                        .offButton = true});
  // Shown and hidden at once: no panel to animate.
  auto& dialog = frame.root.Owner().AddComponent<SpinnerDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  // The pointer stands on the box's top edge, its tip over the wheel's rim.
  const engine::Vector2 pointer = ui::kTheme.wheelPointer;
  engine::ui::RectTransform& box =
      frame.body.AddBox("WheelBox", {ui::kTheme.wheel.x, ui::kTheme.wheel.y + pointer.y / 2});
  // With a wheel 400 high and a pointer 80 high the box is 440 high. Moved down by 20, the wheel
  // fills it from the bottom at -220 up to 180, leaving 40 free above the rim.
  engine::ui::Image& wheel =
      AddImage(box, "Wheel", ui::kTheme.wheelSprite, {0, -pointer.y / 4}, ui::kTheme.wheel);
  wheel.raycastTarget = false;
  dialog.Wheel = engine::Ref<engine::ui::RectTransform>(&wheel.Transform());
  for (const Slice& slice : kSlices) {
    const float radians = std::fmod(slice.angle, 360.0f) * 3.14159265f / 180;
    // Sine gives x and cosine y because the angle runs clockwise from the top. Prize "1" is at
    // 4072 mod 360 = 112 degrees, so with a radius of 100 its label sits near (93, -37), to the
    // right and below the centre.
    const engine::Vector2 at{ui::kTheme.wheelLabelRadius * std::sin(radians),
                             ui::kTheme.wheelLabelRadius * std::cos(radians)};
    // The labels are children of the wheel and so turn with it.
    engine::ui::Text& label = AddText(wheel.Transform(), "Txt" + std::string(slice.prize), at,
                                      ui::kTheme.wheelLabel, ui::kTheme.prize.fontSize);
    label.color = ui::kTheme.prize.color;
    label.text = std::string(slice.prize);
    // Read along the radius, clockwise like its slice.
    label.Transform().localEulerAngles.z = -std::fmod(slice.angle, 360.0f);
  }
  // In the same example the centre is 440 / 2 - 40 = 180, so the pointer reaches from 220, the
  // box's top edge, down to 140, which is 40 inside the rim.
  const engine::Vector2 pointerAt{0, (ui::kTheme.wheel.y + pointer.y / 2) / 2 - pointer.y / 2};
  AddImage(box, "Pointer", ui::kTheme.wheelPointerSprite, pointerAt, pointer).raycastTarget = false;
  ui::Column countdown = frame.body.AddColumn("Countdown");
  auto& timer = countdown.Rect().Owner().AddComponent<jackpot::Timer>();
  timer.TxtTimer = countdown.AddText("TxtTimer", ui::kTheme.heading);
  dialog.BtnSpin = frame.body.AddButton("BtnSpin", "Spin", ui::kTheme.wideButton);
  // The timer has to get the very button that Spin disables, as its countdown is what unlocks it.
  timer.BtnSpinner = dialog.BtnSpin;
  dialog.ClaimTimer = engine::Ref<jackpot::Timer>(&timer);
  // Placed on the root and not in the body, so the panel's layout does not manage it and it can
  // rise freely.
  engine::ui::Text& animated =
      AddText(frame.root, "TxtAnimated", {}, ui::kTheme.announcement, ui::kTheme.onBackdrop.fontSize);
  // Invisible until Announce gives it a colour and fades it in.
  animated.color = engine::Color::Clear();
  dialog.TxtAnimated = engine::Ref<engine::ui::Text>(&animated);
  return dialog;
}

}  // namespace ludo
