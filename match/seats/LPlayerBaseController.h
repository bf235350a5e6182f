// SPDX-License-Identifier: MIT
// A seat of the match screen: one player's picture, name, coins and marks, that player's four pawns, dice,
// turn timer ring and hand pointers. The match controller fills it and calls its turn operations; the seat
// knows no game rule. LPlayerController (LPlayerController.h) runs the turns; the widgets are set by the
// seat's builder (SeatBuilder.h), and any of them may be missing, in which case the calls that touch it do
// nothing.
//
// States: default after SetAsDefault (panels hidden, no player); active with a player after SetData.
// While the seat is active its take-seat button only plays the click sound.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/models/MatchPlayerModels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "match/MatchEventModels.h"
#include "match/seats/LPlayerPositionController.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace ludo {

namespace board {
class Pawn;
}  // namespace board

class ActionTimeController;
class DiceController;
class HandIcon;

class LPlayerBaseController : public engine::Component {
 public:
  // Skip marks beyond this many never show.
  static constexpr int kMaxSkipMarks = 5;
  static constexpr double kRotationSeconds = 0.2;
  // The built-in picture of an empty seat.
  static constexpr std::string_view kEmptySeatPicture = "user-profile";
  static constexpr float kExtraRollStartScale = 0.5f;
  static constexpr float kExtraRollScale = 2;
  static constexpr double kExtraRollScaleSeconds = 0.7;
  static constexpr float kExtraRollRise = 190;
  static constexpr double kExtraRollRiseSeconds = 0.5;
  static constexpr double kExtraRollFadeDelay = 1.2;
  static constexpr double kExtraRollFadeSeconds = 1.5;

  engine::Ref<engine::Object> ProfilePanel;
  engine::Ref<engine::Object> TakeSeatPanel;
  engine::Ref<engine::ui::Button> BtnTakeSeat;
  engine::Ref<engine::Object> EmptyIcon;
  engine::Ref<engine::Object> SittingOutTag;
  engine::Ref<engine::ui::Text> TxtPosition;
  engine::Ref<engine::ui::Image> ImgProfilePic;
  engine::Ref<engine::ui::Text> txtName;
  engine::Ref<engine::ui::Text> txtChips;
  // Carries the ring's ActionTimeController.
  engine::Ref<engine::Object> ActionTimeLayer;
  // Pulses during a local turn.
  engine::Ref<engine::ui::RectTransform> LocalTurnPanel;
  engine::Ref<engine::Object> SkipTurnPanel;
  engine::Ref<engine::Object> DicePanel;
  // The Turbo numbers.
  engine::Ref<engine::Object> DiceNumberPanel;
  engine::Ref<HandIcon> handIcon;
  // In order.
  std::vector<engine::Ref<engine::ui::Toggle>> SkipTurnToggles;
  engine::Ref<DiceController> diceController;
  std::array<engine::Ref<board::Pawn>, 4> Pawns;
  ChatPanel chatPanel = ChatPanel::RIGHT;
  engine::Ref<engine::Object> ReadyPanel;
  engine::Ref<HandIcon> TurboHandIcon;
  // Template of the extra-roll banner, kept hidden.
  engine::Ref<engine::ui::Image> ExtraRollEffect;

  virtual void SetAsEmptySeat();
  virtual void SetAsTakeSeat(bool IsDefault);
  virtual void SetAsDefault();
  virtual void SetAsActive();
  virtual void SetAsSittingOut(bool value);
  // Forgets the player: no user or name, 0 coins, the empty-seat picture, not ready, not mine, not
  // playing, marks cleared, ring hidden.
  virtual void ResetData();
  virtual void ResetComponent() = 0;
  // The player's statistics; empty ones when the stored text is not a HudDataModel.
  virtual HudDataModel GetHudData();
  virtual void SetData(const LPlayerData& data);
  // The online turn: `OnTimeOut` when the ring runs out, `OnRollDice` when the own player's roll ends.
  virtual void SetTurn(int DiceNumber, float ActionTime, float RemainingTime, std::function<void()> OnTimeOut,
                       std::function<void(DiceRollData)> OnRollDice, bool IsAllowToRoll) = 0;
  // The local turn (pass-and-play, against the computer): no ring.
  virtual void SetTurn(int DiceNumber, std::function<void(DiceRollData)> OnRollDice) = 0;
  virtual void HideTurn() = 0;

  PlayerState State() const { return state; }
  int Rank() const { return _rank; }
  int HomePosition() const { return _HomePosition; }
  int Position() const { return _Position; }
  bool IsPlayer() const { return _IsPlayer; }
  bool IsMine() const { return _IsMine; }
  bool IsPlaying() const { return _IsPlaying; }
  const std::string& Name() const { return _Name; }
  const std::string& UserId() const { return _UserId; }
  bool IsBot() const { return _IsBot; }
  // The sprite shown; none without a picture widget.
  engine::ui::SpriteRef ProfilePic() const;
  // The resource path or address of the picture asked for.
  const std::string& ProfilePicUrl() const { return _profilePicUrl; }
  bool IsCanBuyEvenOdd() const { return _IsCanBuyEvenOdd; }
  double Coins() const { return _Coins; }
  bool IsReady() const { return _IsReady; }
  const LPlayerHudDataModel& HudData() const { return _HudData; }
  bool IsSittingOut() const { return _IsSittinOut; }
  PinColor PlayerColor() const { return playerColor; }

  // ACTIVE also shows the skip marks, cleared.
  void SetState(PlayerState value);
  // Shows or hides the whole seat.
  void SetActive(bool value);
  // Also shows the number in TxtPosition.
  void SetPosition(int value);
  // A given name shows shortened to 6 characters.
  void SetName(const std::string& value);
  // Nothing for none; the picture of ProfilePicPath(value) is loaded into ImgProfilePic.
  void SetProfilePic(const std::string& value);
  // The resource path of a built-in picture for a text of at most 6 characters, else the address itself.
  static std::string ProfilePicPath(const std::string& value);
  // The profile turns to `value` degrees in 0.2 s; both hand pointers to x = value, z = 2 * value.
  void SetProfileRotation(float value);
  void SetCoins(double value);
  void SetIsReady(bool value);
  void SetSittingOut(bool value);
  // Shows or hides the ring and runs or stops it.
  void SetActionTimeLayerIsActive(bool value);
  void SetPlayerColor(PinColor value);
  // Shows or hides the skip marks' panel and clears the marks.
  void SetActiveSkipTurnOption(bool value);
  void SetActiveDicePanel(bool value);
  void SetActiveDiceNumberPanel(bool value);
  // true: plays EXTRA_ROLL and floats a copy of the banner beside its template: from scale 0.5 to 2 in
  // 0.7 s, up 190 units in 0.5 s, fading out over 1.5 s after 1.2 s, then gone. Nothing for false or
  // without a template.
  void SetExtraRollEffect(bool value);

  void SetRank(int value) { _rank = value; }
  void SetHomePosition(int value) { _HomePosition = value; }
  void SetIsPlayer(bool value) { _IsPlayer = value; }
  void SetIsMine(bool value) { _IsMine = value; }
  void SetIsPlaying(bool value) { _IsPlaying = value; }
  void SetUserId(std::string value) { _UserId = std::move(value); }
  void SetIsBot(bool value) { _IsBot = value; }
  void SetIsCanBuyEvenOdd(bool value) { _IsCanBuyEvenOdd = value; }

  // Tints the local turn panel with the seat's colour and gives every pawn the colour's picture.
  void SetPawnColor(PinColor color);
  void ResetSkipTurnOption();
  // Ticks mark `Index`.
  void SetSkipTurn(int Index);
  // Shows the first `Count` marks, at most 5, and hides the others.
  void SetMaxSkipTurn(int Count);
  // Shows or hides the path index on each pawn.
  void SetIsEnablePinIndex(bool IsEnable);
  // The Turbo turn's ring: no HideTurn first; a new joiner sees the face `DiceNumber`; the time-out stops
  // the warning sound before it reports.
  void SetTurboDiceTimer(int DiceNumber, bool IsNewJoiner, float ActionTime, float RemainingTime,
                         std::function<void()> OnTimeOut);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  ActionTimeController* Ring() const;
  // WARNING, on the device's own seat only.
  void PlayWarning() const;
  // Hides the dice panel, Turbo numbers and skip marks and resets the dice.
  void HidePanels();
  void SetTakeSeat(bool panel, bool button, bool empty);

  std::function<void()> onTimeOut_;

 private:
  void OnTurboTimeOut();

  PlayerState state = PlayerState::INACTIVE;
  int _rank = 0;
  int _HomePosition = -1;
  int _Position = -1;
  bool _IsPlayer = false;
  bool _IsMine = false;
  bool _IsPlaying = false;
  std::string _Name;
  std::string _UserId;
  bool _IsBot = false;
  std::string _profilePicUrl;
  bool _IsCanBuyEvenOdd = true;
  double _Coins = 0;
  bool _IsReady = false;
  LPlayerHudDataModel _HudData;
  bool _IsSittinOut = false;
  PinColor playerColor = PinColor::red;
  std::string hudData;
  engine::Subscription takeSeat_;
};

}  // namespace ludo
