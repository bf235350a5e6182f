// SPDX-License-Identifier: MIT
#include "match/turbo/TurboNumbersListController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/ui/Layout.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/turbo/TurboNumberItem.h"

namespace ludo {
namespace {

// Keeps a sliding panel's row of number tiles in step with the turn. SetData rebuilds the tiles
// from a list, BlinkNumber marks the one in play, and UpdateOnMoveDoneToken or SetSkipedIndex
// retires tiles through SetInActiveItem. On a HideInactive panel a retired tile also leaves
// Numbers once its fade ends, so tiles are looked up by their own index and not by position.
// ViewAll slides this panel out and its partner in.
constexpr std::string_view kPanelSprite = "GamePlay/turbo_panel";
constexpr float kCellSpacing = 10;

}  // namespace

engine::ui::RectTransform& TurboNumbersListController::Rect() const {
  return *Owner().GetComponent<engine::ui::RectTransform>();
}

void TurboNumbersListController::OnEnable() {
  if (engine::ui::Button* button = BtnViewAll.Get()) {
    // The subscription is kept in a member so that OnDisable can end it by assigning an empty one;
    // each enabling makes a new one.
    viewAll_ = button->onClick.Subscribe(engine::BindWeak(this, &TurboNumbersListController::ViewAll));
  }
}

void TurboNumbersListController::OnDisable() {
  viewAll_ = {};
}

// With no partner set in OtherNumberPanel the panel only hides.
void TurboNumbersListController::ViewAll() {
  PlayButtonClick();
  HidePanel();
  if (TurboNumbersListController* other = OtherNumberPanel.Get()) {
    other->ShowPanel();
  }
}

void TurboNumbersListController::SetData(const std::vector<DNumbers>& dataList,
                                         const std::function<void()>& OnComplete) {
  CurrentBlinkIndex = -1;
  ClearItems();
  // Without the template the panel ends up empty, but OnComplete still runs, so a caller waiting
  // for it is not left hanging.
  const TurboNumberItem* source = NumberItem.Get();
  if (source != nullptr) {
    auto& parent = *source->Owner().Parent()->GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 size = source->Owner().GetComponent<engine::ui::RectTransform>()->sizeDelta;
    for (const DNumbers& data : dataList) {
      // With the indexes 0, 1 and 2, of which 1 is inactive, a HideInactive panel gets only
      // "Number0" and "Number2"; tile 2 then stands second in Numbers.
      if (HideInactive && !data.IsActive) {
        continue;
      }
      TurboNumberItem& item = BuildTurboNumberItem(parent, "Number" + std::to_string(data.Index), size);
      item.Init(data);
      Numbers.emplace_back(&item);
    }
  }
  RunAction(OnComplete);
}

void TurboNumbersListController::ClearItems() {
  for (const engine::Ref<TurboNumberItem>& item : Numbers) {
    if (TurboNumberItem* live = item.Get()) {
      // Out of the grid and off the screen now; gone at the end of the frame.
      live->Owner().SetActive(false);
      live->Owner().Destroy();
    }
  }
  Numbers.clear();
}

// Skips references whose tile is gone. The pointer returned is for use at once; the tile may be
// destroyed later by a fade or by ClearItems.
TurboNumberItem* TurboNumbersListController::Find(int index) const {
  for (const engine::Ref<TurboNumberItem>& item : Numbers) {
    if (TurboNumberItem* live = item.Get(); live != nullptr && live->Index() == index) {
      return live;
    }
  }
  return nullptr;
}

// Neither reads nor sets CurrentBlinkIndex, and stops no other blink: two calls with different
// indexes leave both tiles blinking until UpdateOnMoveDoneToken retires them. On a HideInactive
// panel the index of a left-out number ends in the log.
void TurboNumbersListController::BlinkNumber(int index) {
  if (TurboNumberItem* item = Find(index)) {
    item->SetBlink(true);
    return;
  }
  engine::LogError("Index not found:::" + std::to_string(index));
}

void TurboNumbersListController::SetInActiveItem(TurboNumberItem* item) {
  if (item == nullptr) {
    engine::LogError("Index not found:::");
    return;
  }
  if (!HideInactive) {
    item->SetState(false, {});
    return;
  }
  // The callback runs about 0.1 s later, when SetData may have replaced the tiles or the panel may
  // be gone, so it holds Refs and checks both. Until then the fading tile stays in Numbers and
  // Find still returns it.
  item->SetState(false, [panel = engine::Ref<TurboNumbersListController>(this),
                         faded = engine::Ref<TurboNumberItem>(item)] {
    TurboNumbersListController* live = panel.Get();
    TurboNumberItem* gone = faded.Get();
    if (live == nullptr || gone == nullptr) {
      return;
    }
    // Removed from the list before it is destroyed, so that Numbers keeps no entry for it.
    std::erase_if(live->Numbers,
                  [gone](const engine::Ref<TurboNumberItem>& entry) { return entry.Get() == gone; });
    gone->Owner().SetActive(false);
    gone->Owner().Destroy();
  });
}

void TurboNumbersListController::UpdateOnMoveDoneToken(bool IsSkiped) {
  // The blinking tiles are collected first because SetInActiveItem can change Numbers: for a tile
  // without a text the fade's callback runs at once and erases the entry, which would break a loop
  // over the list.
  std::vector<TurboNumberItem*> blinking;
  for (const engine::Ref<TurboNumberItem>& item : Numbers) {
    if (TurboNumberItem* live = item.Get(); live != nullptr && live->IsBlinking()) {
      blinking.push_back(live);
    }
  }
  for (TurboNumberItem* item : blinking) {
    SetInActiveItem(item);
    if (IsSkiped) {
      // The mark is set after the fade has begun, so on a HideInactive panel it shows only while
      // the tile fades out.
      item->SetAsSkiped(true);
    }
  }
}

void TurboNumbersListController::SetSkipedIndex(int index) {
  if (TurboNumberItem* item = Find(index)) {
    SetInActiveItem(item);
    item->SetAsSkiped(true);
  }
}

// With ShownY 300 the panel slides to 300, and HidePanel to -300; std::abs gives the same two
// places when ShownY is negative.
void TurboNumbersListController::ShowPanel() {
  SlideTo(std::abs(ShownY));
}

void TurboNumbersListController::HidePanel() {
  SlideTo(-std::abs(ShownY));
}

// Compares with the very value ShowPanel slides to. A panel still moving, in either direction,
// counts as not shown.
bool TurboNumbersListController::IsShown() const {
  return !slide_.IsActive() && Rect().anchoredPosition.y == std::abs(ShownY);
}

// The places are fixed, so a slide stopped halfway never becomes the next slide's idea of "shown".
void TurboNumbersListController::SlideTo(float y) {
  slide_.Kill();
  engine::ui::RectTransform& rect = Rect();
  // Only y is animated: x is passed back as it stands.
  slide_ = engine::TweenAnchorPos(rect, {rect.anchoredPosition.x, y}, kSlideSeconds);
}

TurboNumbersListController& BuildTurboNumbersPanel(engine::ui::RectTransform& parent,
                                                   const TurboPanelLayout& layout) {
  engine::ui::Image& background = AddImage(parent, layout.name, kPanelSprite, {0, 0}, layout.size);
  engine::ui::RectTransform& rect = background.Transform();
  // Inactive while it is wired, so that the panel wakes with its button set.
  background.Owner().SetActive(false);
  // With the anchor at the parent's bottom and the pivot at the panel's top edge, y is the height
  // of that edge above the bottom. For a shownY of 300 the panel starts with its top 300 below the
  // bottom, wholly outside the parent.
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.pivot = {0.5f, 1};
  rect.anchoredPosition = {0, -std::abs(layout.shownY)};

  engine::ui::Image& grid = AddImage(rect, "Numbers", "", layout.gridPosition, layout.gridSize);
  // The image is there only for its rectangle, so it is made invisible and takes no pointer.
  grid.color = engine::Color::Clear();
  grid.raycastTarget = false;
  grid.Owner().AddComponent<engine::ui::RectMask2D>();
  ui::Grid::On(grid.Transform(), layout.cell, layout.columns, {kCellSpacing, kCellSpacing});
  // The next numbers to play stay in sight at the start of a row longer than the grid.
  grid.Owner().GetComponent<engine::ui::GridLayoutGroup>()->childAlignment =
      engine::ui::TextAnchor::UpperLeft;
  // The template has to be a child of the grid, since SetData puts its copies under the template's
  // parent and gives them its size.
  TurboNumberItem& item = BuildTurboNumberItem(grid.Transform(), "NumberItem", layout.cell);

  engine::ui::Image& buttonImage =
      AddImage(rect, "BtnViewAll", ui::kTheme.buttonSprite, layout.buttonPosition, layout.buttonSize);
  buttonImage.color = ui::kTheme.buttonFace;
  AddText(Stretch(engine::ui::CreateUiObject("Caption", buttonImage.Transform())), ui::kTheme.caption).text =
      layout.viewAllCaption;
  auto& button = buttonImage.Owner().AddComponent<engine::ui::Button>();

  // OtherNumberPanel is not set here: the partner may not exist yet, so whoever builds both panels
  // links them.
  auto& panel = background.Owner().AddComponent<TurboNumbersListController>();
  panel.BtnViewAll = engine::Ref<engine::ui::Button>(&button);
  panel.NumberItem = engine::Ref<TurboNumberItem>(&item);
  panel.HideInactive = layout.hideInactive;
  panel.ShownY = std::abs(layout.shownY);
  background.Owner().SetActive(true);
  return panel;
}

}  // namespace ludo
