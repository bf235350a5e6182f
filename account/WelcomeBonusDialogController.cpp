// SPDX-License-Identifier: MIT
#include "account/WelcomeBonusDialogController.h"

#include <cmath>
#include <memory>

#include "core/AudioManager.h"
#include "core/PreferenceManager.h"
#include "core/dialogs/ApplicationDialogManager.h"
#include "core/ui/DialogFrame.h"
#include "engine/tween/Tween.h"
#include "net/RpcSupport.h"

namespace ludo {
namespace {

// Opens the welcome bonus with its amount and makes the picture and the text swing in scale, each
// by a tween of its own. The amount is read from the stored contact data at each opening. Close
// and Claim both end in HideDialog, and Claim runs the callback set from outside first.
constexpr engine::Vector3 kPunch{0.4f, 0.4f, 0};
constexpr double kPunchSeconds = 1.5;
constexpr int kPunchVibrato = 10;

// A punch of the scale: swings about the start by `punch`, fully elastic (as far back as out), dying away
// to the start by the end.
void PunchScale(engine::ui::RectTransform& rect) {
  // The tween's getter and setter share this value; the shared pointer keeps it alive after the
  // function has returned.
  auto progress = std::make_shared<float>(0);
  const engine::Vector3 start = rect.localScale;
  engine::TweenTo([progress] { return *progress; },
                  [progress, start, alive = engine::Ref<engine::ui::RectTransform>(&rect)](float t) {
                    *progress = t;
                    if (engine::ui::RectTransform* target = alive.Get()) {
                      // The sine's angle reaches 10π at t = 1, which makes ten half waves, while
                      // (1 - t) shrinks them. At t = 0.05 the sine is 1 and the swing 0.95, so x
                      // and y stand 0.38 above the start; at t = 1 the factor is 0 and the start
                      // scale is back.
                      const float swing = (1 - t) * std::sin(t * kPunchVibrato * 3.14159265f);
                      target->localScale = start + kPunch * swing;
                    }
                  },
                  1, kPunchSeconds, rect)
      .SetEase(engine::Ease::Linear);
}

}  // namespace

std::string WelcomeBonusDialogController::BonusText(double bonusAmt) {
  return "Woohoo You Got A Bonus Of\nRs. " + rpc::DecimalText(bonusAmt) + "/-";
}

void WelcomeBonusDialogController::InitDialog() {
  Open(AnimationStyle::Pop);
  SetText(TxtBonusAmt, BonusText(PreferenceManager::GetContactUsData().BonusAmt));
  if (engine::ui::Image* image = ImgBonus.Get()) {
    PunchScale(image->Transform());
  }
  if (engine::ui::Text* text = TxtBonusAmt.Get()) {
    PunchScale(text->Transform());
  }
}

void WelcomeBonusDialogController::HideDialog() {
  Close(AnimationStyle::Pop);
  dialogs::HideDataLoader();
}

void WelcomeBonusDialogController::OnEnable() {
  Owner().SetAsLastSibling();
  Listen(BtnOff, [] {});
  Listen(BtnClose, [this] {
    PlayButtonClick();
    HideDialog();
  });
  Listen(BtnClaim, [this] {
    PlayButtonClick();
    // The callback comes before the hiding, so it runs while the dialog is still open.
    RunAction(OnResClaimed);
    HideDialog();
  });
}

WelcomeBonusDialogController& BuildWelcomeBonusDialog(engine::ui::RectTransform& parent) {
  ui::DialogFrame frame = ui::BuildDialogFrame(parent, {.name = "WelcomeBonusDialog",
                                                        .title = true,
                                                        .titleText = "Welcome Bonus",
                                                        .closeButton = true,
                                                        .offButton = true});
  auto& dialog = frame.Add<WelcomeBonusDialogController>();
  dialog.BtnOff = frame.off;
  dialog.BtnClose = frame.close;
  dialog.ImgBonus = frame.body.AddImage("ImgBonus", ui::kTheme.bonusSprite, ui::kTheme.bonusPicture);
  dialog.ImgBonus.Get()->type = engine::ui::Image::Type::Simple;
  dialog.ImgBonus.Get()->preserveAspect = true;
  dialog.TxtBonusAmt = frame.body.AddText("TxtBonusAmt", ui::kTheme.message);
  // With rich text off the amount text is drawn as it stands and not read as markup.
  dialog.TxtBonusAmt.Get()->supportRichText = false;
  dialog.BtnClaim = frame.body.AddButton("BtnClaim", "Claim", ui::kTheme.wideButton);
  return dialog;
}

}  // namespace ludo
