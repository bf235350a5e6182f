// SPDX-License-Identifier: MIT
// A panel of the own player's Turbo numbers, in the server's list order. The match has two: the normal
// panel (HideInactive: only the numbers still to play; a number played or skipped fades and goes) and the
// full one (every number; played ones half transparent, skipped ones marked). BtnViewAll swaps them.
//
// A panel slides (anchored y, 0.2 s) between two places fixed at layout: shown at ShownY, hidden at
// -ShownY; the builder puts it hidden. A slide under way is stopped where it stands before the next
// starts, so taps or lists in quick succession always end on one of the two places.
//
// Lifecycle: BtnViewAll is listened to while the panel is active. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace ludo {

class TurboNumberItem;

class TurboNumbersListController final : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.2;

  engine::Ref<engine::ui::Button> BtnViewAll;
  // The inactive template; its parent receives the copies.
  engine::Ref<TurboNumberItem> NumberItem;
  bool HideInactive = false;
  engine::Ref<TurboNumbersListController> OtherNumberPanel;
  // The shown place's anchored y (positive); the hidden place is its negation.
  float ShownY = 0;

  // The items shown, in list order.
  std::vector<engine::Ref<TurboNumberItem>> Numbers;
  // The current turn's index; -1 for none.
  int CurrentBlinkIndex = -1;

  void SetCurrentIndex(int index) { CurrentBlinkIndex = index; }
  // CurrentBlinkIndex -1, every item replaced by a copy of the template per entry (a HideInactive panel
  // leaves out the inactive ones), then OnComplete.
  void SetData(const std::vector<DNumbers>& dataList, const std::function<void()>& OnComplete);
  // Every item destroyed at once; the list emptied.
  void ClearItems();
  // The first item with `index` blinks; none: "Index not found:::{index}" logged.
  void BlinkNumber(int index);
  // The item fades to inactive; a HideInactive panel then destroys it. None: "Index not found:::" logged.
  void SetInActiveItem(TurboNumberItem* item);
  // Every blinking item becomes inactive, and with IsSkiped gets its skipped mark.
  void UpdateOnMoveDoneToken(bool IsSkiped);
  // The first item with `index` becomes inactive with its skipped mark; none: nothing.
  void SetSkipedIndex(int index);
  void ShowPanel();
  void HidePanel();
  // At its shown place with no slide under way.
  bool IsShown() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void SlideTo(float y);
  void ViewAll();
  TurboNumberItem* Find(int index) const;
  engine::ui::RectTransform& Rect() const;

  engine::TweenHandle slide_;
  engine::Subscription viewAll_;
};

// Where a panel and its parts stand; positions of the parts from the panel's centre.
struct TurboPanelLayout {
  std::string name;
  // The panel is anchored to the bottom middle of its parent by its top edge.
  engine::Vector2 size;
  float shownY = 0;
  engine::Vector2 gridPosition;
  engine::Vector2 gridSize;
  // The grid's cells and how many to a row.
  engine::Vector2 cell;
  int columns = 1;
  engine::Vector2 buttonPosition;
  engine::Vector2 buttonSize;
  std::string viewAllCaption;
  bool hideInactive = false;
};

// A panel under `parent` at its hidden place: "Numbers" (the grid holding the template "NumberItem" and
// its copies, clipped to the grid) and the button "BtnViewAll".
TurboNumbersListController& BuildTurboNumbersPanel(engine::ui::RectTransform& parent,
                                                   const TurboPanelLayout& layout);

}  // namespace ludo
