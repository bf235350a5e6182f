// SPDX-License-Identifier: MIT
#include "match/seats/LPlayerBaseController.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/quillet/Extensions.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/json/Codec.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/board/Pawn.h"
#include "match/dice/ActionTimeController.h"
#include "match/dice/DiceController.h"
#include "match/dice/HandIcon.h"

namespace ludo {
namespace {

// Keeps one player's data and mirrors it in the seat's widgets: setters store a value, then push
// it to its widget if there is one. The empty, take-seat and default states hide the panels and
// then forget the player through ResetData, while the active state only shows panels and leaves
// the player to SetData. The turn ring is found through ActionTimeLayer and has to be switched on
// before a countdown starts; its time-out comes back through `onTimeOut_`, which derived classes
// share. Picture loading, rotations and the extra-roll banner go on after the call that started
// them has returned.
constexpr int kShownNameLength = 6;
// Picture texts this short name a built-in picture rather than an address.
constexpr std::size_t kBuiltInPictureLength = 6;

// Driven by the seat: a hidden pointer turns too.
void RotateHand(engine::Component& seat, const engine::Ref<HandIcon>& hand, float value) {
  HandIcon* alive = hand.Get();
  if (alive == nullptr) {
    return;
  }
  auto* rect = alive->Owner().GetComponent<engine::ui::RectTransform>();
  // The tween outlives this call, so it holds a Ref and looks the pointer up on every step instead
  // of keeping `rect`, which would dangle once the hand is destroyed.
  const engine::Ref<engine::ui::RectTransform> target(rect);
  // y keeps the angle it has at this moment; 90 ends at x = 90, z = 180.
  const engine::Vector3 end{value, rect->localEulerAngles.y, 2 * value};
  engine::TweenTo(
      [target] { return target.Get() != nullptr ? target.Get()->localEulerAngles : engine::Vector3{}; },
      [target](engine::Vector3 angles) {
        if (engine::ui::RectTransform* live = target.Get()) {
          live->localEulerAngles = angles;
        }
      },
      end, LPlayerBaseController::kRotationSeconds, seat);
}

// A fresh image beside the template, looking like it.
engine::ui::Image& CopyImage(const engine::ui::Image& source) {
  // Anchors, pivot, position and size are copied under the same parent, so the copy starts exactly
  // over the template. The scale is not copied: the caller sets it.
  const auto& from = *source.Owner().GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform& transform =
      engine::ui::CreateUiObject(source.Owner().Name(), source.Owner().Parent());
  transform.anchorMin = from.anchorMin;
  transform.anchorMax = from.anchorMax;
  transform.pivot = from.pivot;
  transform.anchoredPosition = from.anchoredPosition;
  transform.sizeDelta = from.sizeDelta;
  auto& image = transform.Owner().AddComponent<engine::ui::Image>();
  image.sprite = source.sprite;
  image.color = source.color;
  // Pure decoration, so it must not catch clicks meant for what lies under it.
  image.raycastTarget = false;
  return image;
}

}  // namespace

// Subscribes on each enable and lets go on disable, so a seat switched off and on again still
// plays one click per press.
void LPlayerBaseController::OnEnable() {
  if (engine::ui::Button* button = BtnTakeSeat.Get()) {
    takeSeat_ = button->onClick.Subscribe([] { PlayButtonClick(); });
  }
}

void LPlayerBaseController::OnDisable() {
  takeSeat_.Unsubscribe();
}

// Used by the three states without a player, just before ResetData. Hiding the skip panel clears
// its marks as well.
void LPlayerBaseController::HidePanels() {
  SetActiveDicePanel(false);
  SetActiveDiceNumberPanel(false);
  SetActiveSkipTurnOption(false);
  if (DiceController* dice = diceController.Get()) {
    dice->Reset(true);
  }
}

// The `ludo::` prefix is required: inside the class the member SetActive(bool) hides the free
// function of the same name.
void LPlayerBaseController::SetTakeSeat(bool panel, bool button, bool empty) {
  ludo::SetActive(TakeSeatPanel, panel);
  ludo::SetActive(BtnTakeSeat, button);
  ludo::SetActive(EmptyIcon, empty);
}

void LPlayerBaseController::SetAsEmptySeat() {
  ludo::SetActive(ProfilePanel, false);
  SetTakeSeat(true, false, true);
  HidePanels();
  ResetData();
}

// `IsDefault` changes nothing here; the derived class uses it for its log. The button is made
// interactable again because SetAsDefault switches it off.
void LPlayerBaseController::SetAsTakeSeat(bool /*IsDefault*/) {
  ludo::SetActive(ProfilePanel, false);
  SetTakeSeat(true, true, false);
  if (engine::ui::Button* button = BtnTakeSeat.Get()) {
    button->SetInteractable(true);
  }
  HidePanels();
  ResetData();
}

void LPlayerBaseController::SetAsDefault() {
  ludo::SetActive(ProfilePanel, false);
  SetTakeSeat(false, false, false);
  if (engine::ui::Button* button = BtnTakeSeat.Get()) {
    button->SetInteractable(false);
  }
  HidePanels();
  ResetData();
}

void LPlayerBaseController::SetAsActive() {
  ludo::SetActive(ProfilePanel, true);
  ludo::SetActive(TakeSeatPanel, false);
  SetActiveDicePanel(true);
  SetActiveDiceNumberPanel(true);
  SetActiveSkipTurnOption(true);
}

void LPlayerBaseController::SetAsSittingOut(bool value) {
  SetSittingOut(value);
}

void LPlayerBaseController::ResetData() {
  _UserId.clear();
  SetName("");
  SetCoins(0);
  // Asks for the path directly: "user-profile" has 12 characters, so ProfilePicPath would take it
  // for an address and return it unchanged.
  _profilePicUrl = ApplicationManager::GetDefaultUserImagePath(kEmptySeatPicture, "");
  if (engine::ui::Image* picture = ImgProfilePic.Get()) {
    picture->sprite = NamedSprite(_profilePicUrl);
  }
  _IsPlayer = false;
  SetIsReady(false);
  _IsMine = false;
  _IsPlaying = false;
  ResetSkipTurnOption();
  ludo::SetActive(ActionTimeLayer, false);
}

// Parses the text stored by SetData anew on each call, so keep the result when several values are
// needed.
HudDataModel LPlayerBaseController::GetHudData() {
  return engine::json::Read<HudDataModel>(hudData).value_or(HudDataModel{});
}

// Missing texts become empty ones. An empty picture text leaves the current picture in place,
// which is the empty-seat one if ResetData ran last.
void LPlayerBaseController::SetData(const LPlayerData& data) {
  _IsPlayer = true;
  _IsBot = data.IsBot;
  _IsCanBuyEvenOdd = data.IsCanBuyEO;
  SetPosition(data.Pos);
  _UserId = data.UserId.value_or("");
  SetName(data.Name.value_or(""));
  SetCoins(data.Coins);
  SetProfilePic(data.PicUrl.value_or(""));
  SetState(data.state);
  hudData = data.HudData.value_or("");
}

engine::ui::SpriteRef LPlayerBaseController::ProfilePic() const {
  const engine::ui::Image* picture = ImgProfilePic.Get();
  return picture != nullptr ? picture->sprite : engine::ui::SpriteRef();
}

// ACTIVE clears the skip marks even when the seat was ACTIVE already; other values touch no
// widget.
void LPlayerBaseController::SetState(PlayerState value) {
  state = value;
  if (value == PlayerState::ACTIVE) {
    SetActiveSkipTurnOption(true);
  }
}

void LPlayerBaseController::SetActive(bool value) {
  Owner().SetActive(value);
}

void LPlayerBaseController::SetPosition(int value) {
  _Position = value;
  if (engine::ui::Text* text = TxtPosition.Get()) {
    text->text = std::to_string(value);
  }
}

// An empty name is stored, but the text widget keeps what it showed.
void LPlayerBaseController::SetName(const std::string& value) {
  _Name = value;
  if (value.empty()) {
    return;
  }
  if (engine::ui::Text* text = txtName.Get()) {
    text->text = Quillet::Extensions::ToShortner(value, kShownNameLength).value_or("");
  }
}

void LPlayerBaseController::SetProfilePic(const std::string& value) {
  if (value.empty()) {
    return;
  }
  _profilePicUrl = ProfilePicPath(value);
  StartRoutine(ApplicationManager::GetImageFromURL(_profilePicUrl, ImgProfilePic));
}

// The length alone decides, counted in bytes: a text of 6 is a built-in name, one of 7 is used as
// the address.
std::string LPlayerBaseController::ProfilePicPath(const std::string& value) {
  return value.size() <= kBuiltInPictureLength ? ApplicationManager::GetDefaultUserImagePath(value, "")
                                               : value;
}

// The profile turns about z only, the hands about two axes, hence the separate helper for them.
void LPlayerBaseController::SetProfileRotation(float value) {
  if (engine::Object* profile = ProfilePanel.Get()) {
    if (auto* rect = profile->GetComponent<engine::ui::RectTransform>()) {
      engine::TweenRotateZ(*rect, value, kRotationSeconds);
    }
  }
  RotateHand(*this, handIcon, value);
  RotateHand(*this, TurboHandIcon, value);
}

void LPlayerBaseController::SetCoins(double value) {
  _Coins = value;
  if (engine::ui::Text* text = txtChips.Get()) {
    text->text = Quillet::Extensions::ToNumberFormat(value, false);
  }
}

void LPlayerBaseController::SetIsReady(bool value) {
  _IsReady = value;
  ludo::SetActive(ReadyPanel, value);
}

void LPlayerBaseController::SetSittingOut(bool value) {
  _IsSittinOut = value;
  ludo::SetActive(SittingOutTag, value);
}

ActionTimeController* LPlayerBaseController::Ring() const {
  engine::Object* layer = ActionTimeLayer.Get();
  return layer != nullptr ? layer->GetComponent<ActionTimeController>() : nullptr;
}

// The layer, the component and its timer flag switch together. The star is hidden both ways, so
// none is left over from an earlier countdown.
void LPlayerBaseController::SetActionTimeLayerIsActive(bool value) {
  ludo::SetActive(ActionTimeLayer, value);
  if (ActionTimeController* ring = Ring()) {
    ring->SetEnabled(value);
    ring->IsActiveTimer = value;
    ring->HideStar();
  }
}

// The field is stored first because SetPawnColor tints the panel from `playerColor`, not from its
// argument.
void LPlayerBaseController::SetPlayerColor(PinColor value) {
  playerColor = value;
  SetPawnColor(value);
}

void LPlayerBaseController::SetActiveSkipTurnOption(bool value) {
  ludo::SetActive(SkipTurnPanel, value);
  ResetSkipTurnOption();
}

void LPlayerBaseController::SetActiveDicePanel(bool value) {
  ludo::SetActive(DicePanel, value);
}

void LPlayerBaseController::SetActiveDiceNumberPanel(bool value) {
  ludo::SetActive(DiceNumberPanel, value);
}

// Each call floats its own copy, so a second extra roll can overlap the first without disturbing
// it, and the template never moves.
void LPlayerBaseController::SetExtraRollEffect(bool value) {
  const engine::ui::Image* source = ExtraRollEffect.Get();
  if (!value || source == nullptr) {
    return;
  }
  engine::ui::Image& banner = CopyImage(*source);
  PlaySound(AUDIO::EXTRA_ROLL);
  engine::ui::RectTransform& transform = banner.Transform();
  transform.localScale = {kExtraRollStartScale, kExtraRollStartScale, kExtraRollStartScale};
  banner.color.a = 1;
  engine::TweenScale(transform, kExtraRollScale, kExtraRollScaleSeconds).SetEase(engine::Ease::OutBounce);
  engine::TweenAnchorPos(transform, transform.anchoredPosition + engine::Vector2{0, kExtraRollRise},
                         kExtraRollRiseSeconds);
  const engine::Ref<engine::Object> object(&banner.Owner());
  // The fade starts at 1.2 s and lasts 1.5 s, so the copy lives about 2.7 s, long after scaling
  // and rising have ended. The Ref covers a banner destroyed earlier along with its parent.
  engine::TweenFade(banner, 0, kExtraRollFadeSeconds).SetDelay(kExtraRollFadeDelay).OnComplete([object] {
    if (engine::Object* live = object.Get()) {
      live->Destroy();
    }
  });
}

void LPlayerBaseController::SetPawnColor(PinColor color) {
  if (engine::ui::RectTransform* panel = LocalTurnPanel.Get()) {
    if (auto* image = panel->Owner().GetComponent<engine::ui::Image>()) {
      image->color = ApplicationManager::GetColor(playerColor);
    }
  }
  const std::string sprite = ApplicationManager::GetPawnSprite(color);
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    if (board::Pawn* alive = pawn.Get()) {
      alive->SetPawnIocn(NamedSprite(sprite));
    }
  }
}

// Notify::No changes the toggle without telling its listeners, so a mark set by code is not taken
// for a click.
void LPlayerBaseController::ResetSkipTurnOption() {
  for (const engine::Ref<engine::ui::Toggle>& mark : SkipTurnToggles) {
    if (engine::ui::Toggle* toggle = mark.Get()) {
      toggle->SetIsOn(false, engine::ui::Notify::No);
    }
  }
}

// `Index` counts from 0: with five toggles 0 to 4 are valid, and others are logged and ignored.
// The negative test comes before the cast, which would turn -1 into a huge number.
void LPlayerBaseController::SetSkipTurn(int Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= SkipTurnToggles.size()) {
    engine::LogWarning("SetSkipTurn: no skip mark " + std::to_string(Index));
    return;
  }
  if (engine::ui::Toggle* toggle = SkipTurnToggles[static_cast<std::size_t>(Index)].Get()) {
    toggle->SetIsOn(true, engine::ui::Notify::No);
  }
}

void LPlayerBaseController::SetMaxSkipTurn(int Count) {
  // A count of 3 shows marks 0 to 2, 7 is cut to 5, and -1 becomes 0 and hides them all.
  const int shown = std::clamp(Count, 0, kMaxSkipMarks);
  for (std::size_t index = 0; index < SkipTurnToggles.size(); ++index) {
    ludo::SetActive(SkipTurnToggles[index], static_cast<int>(index) < shown);
  }
}

void LPlayerBaseController::SetIsEnablePinIndex(bool IsEnable) {
  for (const engine::Ref<board::Pawn>& pawn : Pawns) {
    if (board::Pawn* alive = pawn.Get()) {
      alive->SetActivePositionText(IsEnable);
    }
  }
}

// Handed to the ring of any seat; whose seat it is gets checked when the warning is due, not when
// the turn starts.
void LPlayerBaseController::PlayWarning() const {
  if (!_IsMine) {
    return;
  }
  PlaySound(AUDIO::WARNING);
}

void LPlayerBaseController::SetTurboDiceTimer(int DiceNumber, bool IsNewJoiner, float ActionTime,
                                              float RemainingTime, std::function<void()> OnTimeOut) {
  SetActionTimeLayerIsActive(true);
  if (DiceController* dice = diceController.Get(); dice != nullptr && IsNewJoiner) {
    dice->SetDiceSprite(DiceNumber);
  }
  // Stored before the ring starts, since OnTurboTimeOut reads the field when time runs out. It
  // replaces the handler of the turn before.
  onTimeOut_ = std::move(OnTimeOut);
  if (ActionTimeController* ring = Ring()) {
    ring->OnStartActionTime(engine::BindWeak(this, &LPlayerBaseController::PlayWarning),
                            engine::BindWeak(this, &LPlayerBaseController::OnTurboTimeOut), ActionTime,
                            RemainingTime);
  }
}

// The sound is stopped before the report because the report may start another turn, whose own
// warning must not be cut off.
void LPlayerBaseController::OnTurboTimeOut() {
  if (AudioManager* audio = AudioManager::instance.Get()) {
    audio->Stop(AUDIO::WARNING);
  }
  RunAction(onTimeOut_);
}

}  // namespace ludo
