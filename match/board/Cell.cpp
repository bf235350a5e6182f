// SPDX-License-Identifier: MIT
#include "match/board/Cell.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/base/Verify.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/board/Pawn.h"

namespace ludo::board {
namespace {

// Keeps the pawns standing on a square and spreads them so that they stay apart. Adding or
// removing a pawn changes the list and then runs the layout, which drops dead references, sorts,
// and starts short move and scale tweens. The bite search reads the same list, so the newcomer has
// to be added before it runs. Resetting empties the list without starting a layout.
enum class Axis { X, Y };

// One coordinate of the pawn's local position; the other is left where it stands.
void TweenLocalAxis(engine::ui::RectTransform& transform, Axis axis, float to, double duration) {
  engine::Ref<engine::ui::RectTransform> target(&transform);
  auto get = [target, axis] {
    const engine::Vector3 at = target.Get()->LocalPosition();
    return axis == Axis::X ? at.x : at.y;
  };
  auto set = [target, axis](float value) {
    // The position is read afresh at each step, so a change made meanwhile to the other coordinate
    // survives the write.
    engine::Vector3 at = target.Get()->LocalPosition();
    (axis == Axis::X ? at.x : at.y) = value;
    target.Get()->SetLocalPosition(at);
  };
  engine::TweenTo(get, set, to, duration, transform);
}

}  // namespace

std::vector<Pawn*> Cell::PawnList() const {
  std::vector<Pawn*> list;
  for (const engine::Ref<Pawn>& pawn : pawns_) {
    if (Pawn* live = pawn.Get()) {
      list.push_back(live);
    }
  }
  return list;
}

engine::ui::RectTransform& Cell::Transform() const {
  auto* transform = Owner().GetComponent<engine::ui::RectTransform>();
  ENGINE_VERIFY(transform != nullptr);
  return *transform;
}

void Cell::AddPinToTile(Pawn& pin) {
  // Matched by owner and id rather than by object, so a second object for the same pawn replaces
  // the first instead of standing beside it.
  const auto same = std::find_if(pawns_.begin(), pawns_.end(), [&pin](const engine::Ref<Pawn>& pawn) {
    const Pawn* live = pawn.Get();
    return live != nullptr && live->UserId() == pin.UserId() && live->ID() == pin.ID();
  });
  if (same != pawns_.end()) {
    RemovePinToTile(same->Get());
  }
  pawns_.emplace_back(&pin);
  // The number is the list's size after the append: the third pawn gets 3. It must be set before
  // the layout, which sorts by it.
  pin.SetSortIndexOnCell(static_cast<int>(pawns_.size()));
  SetPinPositions();
}

void Cell::RemovePinToTile(Pawn* pin) {
  if (pin != nullptr) {
    std::erase_if(pawns_, [pin](const engine::Ref<Pawn>& pawn) { return pawn.Get() == pin; });
  }
  SetPinPositions();
}

void Cell::SetPinPositions() {
  // Dead references go first because the sort and the layout below use each pawn without a null
  // check.
  std::erase_if(pawns_, [](const engine::Ref<Pawn>& pawn) { return !pawn; });
  // Stability settles equal arrival numbers. If pawns 2 and 3 remain after 1 has left, a newcomer
  // also gets 3 and stays behind the older one.
  std::stable_sort(pawns_.begin(), pawns_.end(), [](const engine::Ref<Pawn>& a, const engine::Ref<Pawn>& b) {
    if (a.Get()->UserId() != b.Get()->UserId()) {
      return a.Get()->UserId() < b.Get()->UserId();
    }
    return a.Get()->SortIndexOnCell() < b.Get()->SortIndexOnCell();
  });
  const engine::Vector3 at = Transform().LocalPosition();
  const int n = static_cast<int>(pawns_.size());
  if (n == 1) {
    Pawn& pawn = *pawns_.front().Get();
    engine::TweenLocalMove(pawn.Transform(), at, kLayoutSeconds);
    engine::TweenScale(pawn.Transform(), 1.0f, kLayoutSeconds);
    pawn.SetScale(1);
    return;
  }
  // With two pawns the step is 0.143 and the scale 0.75, so they stand 0.072 board units either
  // side of the cell's middle. With none, the loop below makes no pass and the scale goes unused.
  const float step = kSpread / static_cast<float>(n + 1);
  const float scale = 1.5f / static_cast<float>(n);
  const float half = kSpread / 2;
  const Axis axis = IsVertical ? Axis::Y : Axis::X;
  const float cellCoordinate = axis == Axis::X ? at.x : at.y;
  // The sign mirrors the order across the board's centre line, so the first pawn is the outermost
  // when the pawns spread over the cell.
  const float s = cellCoordinate >= 0 ? 1.0f : -1.0f;
  for (int k = 1; k <= n; ++k) {
    Pawn& pawn = *pawns_[k - 1].Get();
    float to = 0;
    if (IsVertical && IsSecondAdjusted) {
      // Outwards from the board's centre line rather than spread over the cell.
      to = s * (half + step * static_cast<float>(k)) * worldScale;
    } else {
      to = cellCoordinate + s * (half - step * static_cast<float>(k)) * worldScale;
    }
    TweenLocalAxis(pawn.Transform(), axis, to, kLayoutSeconds);
    engine::TweenScale(pawn.Transform(), scale, kLayoutSeconds);
    pawn.SetScale(scale);
  }
}

std::vector<Pawn*> Cell::FindInsecurePawns(const std::string& UserId) const {
  const std::vector<Pawn*> list = PawnList();
  if (isSafe || list.size() <= 1) {
    return {};
  }
  std::map<std::string, int> countByOwner;
  for (const Pawn* pawn : list) {
    ++countByOwner[pawn->UserId()];
  }
  std::vector<Pawn*> bitten;
  for (Pawn* pawn : list) {
    // A pair protects itself: with owners A, A, B and newcomer C on the cell, only B's pawn is
    // bitten.
    if (pawn->UserId() != UserId && countByOwner[pawn->UserId()] == 1) {
      bitten.push_back(pawn);
    }
  }
  return bitten;
}

void Cell::Blink(engine::Color color) {
  engine::Object* dot = splashDot.Get();
  if (dot == nullptr) {
    return;
  }
  if (auto* image = dot->GetComponent<engine::ui::Image>()) {
    image->color = color;
  }
  // Showing it again restarts the splash.
  dot->SetActive(false);
  dot->SetActive(true);
}

void Cell::Reset() {
  pawns_.clear();
}

}  // namespace ludo::board
