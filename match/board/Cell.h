// SPDX-License-Identifier: MIT
// One square of the board. It keeps the pawns standing on it, lays them out side by side when several
// share it, and finds the pawns a newcomer bites. Everything but the pawn list is set when the board is
// built (BoardBuilder.h).
//
// Cells and pawns are children of one board object whose pivot is the board's centre, so the layout works
// in that object's local space. Layout lengths are in board units of `worldScale` canvas units each; one
// square is 0.43 board units wide, the spread of a full cell.
#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace ludo::board {

class Pawn;

class Cell final : public engine::Component {
 public:
  // The width of the span over which shared pawns spread, in board units.
  static constexpr float kSpread = 0.43f;
  static constexpr double kLayoutSeconds = 0.1;

  int id = 0;
  int sortIndex = 0;
  CellType type = CellType::None;
  bool isSafe = false;
  bool IsVertical = false;
  bool IsSecondAdjusted = false;
  float worldScale = 1;
  engine::Ref<engine::ui::Image> ImgIcon;
  engine::Ref<engine::ui::Image> ImgBackground;
  // The splash object; it carries a SplahsDot and an Image.
  engine::Ref<engine::Object> splashDot;

  int Id() const { return id; }
  int SortIndex() const { return sortIndex; }
  CellType Type() const { return type; }
  bool IsSafe() const { return isSafe; }

  // The pawns on the cell, in layout order; pawns destroyed meanwhile are skipped.
  std::vector<Pawn*> PawnList() const;

  // Appends the pawn (dropping an older entry of the same owner and id first), gives it the arrival
  // number, and lays the cell out.
  void AddPinToTile(Pawn& pin);
  // Takes the pawn off when one is given; lays the cell out in every case.
  void RemovePinToTile(Pawn* pin);
  // Orders the list by owner, then arrival; one pawn sits on the cell at scale 1, several spread along
  // the layout axis at scale 1.5 / n. Moves and scales take 0.1 s.
  void SetPinPositions();
  // The pawns a pawn of `UserId` bites here: nothing on a safe cell or with at most one pawn; otherwise
  // every other owner's pawn that is that owner's only one here.
  std::vector<Pawn*> FindInsecurePawns(const std::string& UserId) const;
  // Colours the splash dot and shows it; the dot runs its own animation.
  void Blink(engine::Color color);
  // Forgets the pawns without moving them.
  void Reset();

  engine::ui::RectTransform& Transform() const;

 private:
  std::vector<engine::Ref<Pawn>> pawns_;
};

}  // namespace ludo::board
