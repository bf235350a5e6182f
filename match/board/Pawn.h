// SPDX-License-Identifier: MIT
// One token on the board. It animates its moves, pulses while it may be chosen and reports taps; the
// match decides what moves where. Its object carries a RectTransform and a Button, added before the pawn
// (it listens to the button from OnEnable); the widgets are set when the board is built (BoardBuilder.h).
//
// States: in the yard after SetAsDefault (Position -1, CellId -1, IsSafe, scale 1); on the path once the
// match places it; selectable between SetAsEnable and Reset (pulse, turning ring, taps).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine::ui

namespace ludo::board {

class Cell;
class Rotater;

class Pawn final : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.08f;
  static constexpr double kPulseSeconds = 0.3;
  static constexpr float kHopScale = 1.5f;
  static constexpr double kSettleSeconds = 0.1;

  // 0..3 within its owner.
  int id = 0;
  engine::Ref<Rotater> ImgActiveRing;
  engine::Ref<engine::ui::Image> ImgPawnIcon;
  engine::Ref<engine::ui::Text> txtPosition;

  int ID() const { return id; }
  const std::string& UserId() const { return userId_; }
  int Position() const { return position_; }
  int CellId() const { return cellId_; }
  bool IsWin() const { return isWin_; }
  bool IsSafe() const { return isSafe_; }
  int SortIndexOnCell() const { return sortIndexOnCell_; }
  int SortIndexOnBoard() const { return sortIndexOnBoard_; }
  float Scale() const { return scale_; }
  bool IsEnable() const { return isEnable_; }

  void SetUserId(std::string value) { userId_ = std::move(value); }
  void SetCellId(int value) { cellId_ = value; }
  void SetIsWin(bool value) { isWin_ = value; }
  void SetIsSafe(bool value) { isSafe_ = value; }
  void SetSortIndexOnCell(int value) { sortIndexOnCell_ = value; }
  void SetSortIndexOnBoard(int value) { sortIndexOnBoard_ = value; }
  void SetScale(float value) { scale_ = value; }

  // Stores the path index and shows it in txtPosition.
  void SetPosition(int value);
  void SetActivePositionText(bool value);
  void SetPawnIocn(std::shared_ptr<const engine::ui::Sprite> sprite);

  void IsInteractable(bool value);
  void IsRaycastEnable(bool value);
  void IsEnableRotation(bool value);
  void SetAsActive(bool value);
  // On: to 1.08 in 0.3 s and back, endlessly; off: every tween of the transform stops and the scale
  // returns to Scale() in 0.1 s. Nothing in the yard.
  void IsScaling(bool value);

  // Selectable: pulse, ring, button and taps on; taps call `OnClick` with this pawn.
  void SetAsEnable(std::function<void(Pawn&)> OnClick);
  void Reset();
  // Back to the yard state (shown, not selectable, safe, Position and CellId -1, scale 1 at once).
  void SetAsDefault();
  void SetDefaultScale(float value, float delay);

  // One step of a walk: a linear move to the cell in `evaluateTime` seconds (with the hop: to 1.5 and back
  // to 1, half the time each); on arrival CellId and SortIndexOnBoard take the cell's, then `OnTapTile`.
  void Move(Cell& target, float evaluateTime, bool IsTweenJump, std::function<void()> OnTapTile);
  // A linear move to the cell, then `OnMoveDone`; no field changes.
  void Move(Cell& target, float evaluateTime, std::function<void()> OnMoveDone);

  engine::ui::RectTransform& Transform() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTapped();

  std::string userId_;
  int position_ = -1;
  int cellId_ = -1;
  bool isWin_ = false;
  bool isSafe_ = true;
  int sortIndexOnCell_ = 0;
  int sortIndexOnBoard_ = 0;
  float scale_ = 1;
  bool isEnable_ = false;
  std::function<void(Pawn&)> onClick_;
  engine::Subscription tapped_;
};

}  // namespace ludo::board
