// SPDX-License-Identifier: MIT
#include "match/seats/SeatBuilder.h"

#include <string>

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "match/dice/ActionTimeController.h"
#include "match/dice/DiceController.h"
#include "match/dice/HandIcon.h"
#include "match/seats/LPlayerController.h"

namespace ludo {
namespace {

// Assembles a seat from the bottom up: widgets first, each under its parent's rectangle, then the
// LPlayerController on the root, which receives references to them. The small helpers wrap widgets
// in the reference types that the seat's fields take. The positions given here are local starting
// places, and placing the seat on a corner later moves many of them.
constexpr engine::Vector2 kProfileSize{220, 260};
constexpr engine::Vector2 kDicePanelSize{180, 180};
constexpr float kSkipMarkSize = 28;
constexpr int kFontSize = 26;
// A line of kFontSize needs this much height, or the text is cut off and not drawn.
constexpr float kLineHeight = 40;

template <class T>
engine::Ref<T> RefTo(T& value) {
  return engine::Ref<T>(&value);
}

// Panel fields refer to the object that carries the image, not to the image, so a switch of the
// field acts on the panel together with its children.
engine::Ref<engine::Object> ObjectOf(engine::ui::Graphic& graphic) {
  return engine::Ref<engine::Object>(&graphic.Owner());
}

engine::ui::Toggle& AddSkipMark(engine::ui::RectTransform& parent, int index) {
  // Centres five marks on the panel. The step is 28 + 6 = 34, so index 0 lies at x = -68, index 2
  // at 0 and index 4 at 68. The 2 is the middle index of five marks; a different kMaxSkipMarks
  // would put the row off centre.
  const float x = (static_cast<float>(index) - 2) * (kSkipMarkSize + 6);
  engine::ui::Image& box =
      AddImage(parent, "Skip" + std::to_string(index), "checkbox_bg", {x, 0}, {kSkipMarkSize, kSkipMarkSize});
  engine::ui::Image& tick =
      AddImage(box.Transform(), "Tick", "checkbox", {0, 0}, {kSkipMarkSize, kSkipMarkSize});
  // The toggle sits on the box and has the tick as its mark, so the box stays visible whether the
  // mark is on or off.
  auto& toggle = box.Owner().AddComponent<engine::ui::Toggle>();
  toggle.SetMark(&tick);
  // The marks only show what the match counted.
  toggle.SetInteractable(false);
  return toggle;
}

}  // namespace

LPlayerController& BuildSeat(engine::ui::RectTransform& parent, std::string name,
                             const std::array<engine::Ref<board::Pawn>, 4>& pawns) {
  engine::ui::RectTransform& root = engine::ui::CreateUiObject(std::move(name), parent);
  // Inactive while it is wired, so that the seat wakes with its widgets set.
  root.Owner().SetActive(false);

  engine::ui::Image& profile = AddImage(root, "ProfilePanel", ui::kTheme.panelSprite, {0, 0}, kProfileSize);
  engine::ui::Image& picture = AddImage(profile.Transform(), "ImgProfilePic", "", {0, 30}, {140, 140});
  // The picture's lower edge is at 30 - 70 = -40 and this line's upper edge at -66 + 20 = -46,
  // which leaves 6 units between them. The chips line below ends at -104 - 20 = -124, just inside
  // the profile's edge at -130. Check these sums when a size changes.
  engine::ui::Text& nameText = AddText(profile.Transform(), "Name", {0, -66}, {200, kLineHeight}, kFontSize);
  // A player's name is shown as spelt, never styled by tags in it.
  nameText.supportRichText = false;
  engine::ui::Text& chips = AddText(profile.Transform(), "Chips", {0, -104}, {200, kLineHeight}, kFontSize);
  engine::ui::Text& position =
      AddText(profile.Transform(), "Position", {-90, 110}, {44, kLineHeight}, kFontSize);
  // The seat's number in the room is kept for the match, not shown.
  position.Owner().SetActive(false);
  engine::ui::Image& sittingOut =
      AddImage(profile.Transform(), "SittingOut", ui::kTheme.panelSprite, {0, 30}, {140, 40});
  engine::ui::Image& ready = AddImage(profile.Transform(), "Ready", "icon_star", {90, 110}, {40, 40});

  // Has the same place and size as the profile, so the two panels cover each other and are meant
  // to show in turn.
  engine::ui::Image& takeSeat = AddImage(root, "TakeSeatPanel", ui::kTheme.panelSprite, {0, 0}, kProfileSize);
  engine::ui::Image& emptyIcon =
      AddImage(takeSeat.Transform(), "EmptyIcon", "default/User/user-profile", {0, 0}, {140, 140});
  engine::ui::Image& takeSeatImage =
      AddImage(takeSeat.Transform(), "BtnTakeSeat", ui::kTheme.buttonSprite, {0, 0}, {180, 80});
  auto& takeSeatButton = takeSeatImage.Owner().AddComponent<engine::ui::Button>();

  engine::ui::Image& dicePanel =
      AddImage(root, "DicePanel", ui::kTheme.panelSprite, {0, -240}, kDicePanelSize);
  // A sibling of the ring and the dice, not their parent: the local turn pulse scales this panel
  // to 1.4, from 180 to 252 units, and would otherwise scale them too.
  engine::ui::Image& localTurn =
      AddImage(dicePanel.Transform(), "LocalTurnPanel", ui::kTheme.panelSprite, {0, 0}, kDicePanelSize);
  ActionTimeController& ring = BuildActionTimeRing(dicePanel.Transform());
  DiceController& dice = BuildDice(dicePanel.Transform());
  engine::ui::RectTransform& diceNumbers = engine::ui::CreateUiObject("DiceNumberPanel", root);

  engine::ui::RectTransform& skipPanel = engine::ui::CreateUiObject("SkipTurnPanel", root);
  // The dice panel ends at -240 - 90 = -330 and the marks begin at -350 + 14 = -336, so the row
  // sits just below it.
  skipPanel.anchoredPosition = {0, -350};

  HandIcon& hand = BuildHandIcon(root, "HandIcon", false);
  HandIcon& turboHand = BuildHandIcon(root, "TurboHandIcon", true);
  engine::ui::Image& extraRoll =
      AddImage(root, "ExtraRollEffect", "GamePlay/extra_roll", {0, -120}, {240, 80});
  extraRoll.Owner().SetActive(false);

  auto& seat = root.Owner().AddComponent<LPlayerController>();
  seat.ProfilePanel = ObjectOf(profile);
  seat.TakeSeatPanel = ObjectOf(takeSeat);
  seat.BtnTakeSeat = RefTo(takeSeatButton);
  seat.EmptyIcon = ObjectOf(emptyIcon);
  seat.SittingOutTag = ObjectOf(sittingOut);
  seat.TxtPosition = RefTo(position);
  seat.ImgProfilePic = RefTo(picture);
  seat.txtName = RefTo(nameText);
  seat.txtChips = RefTo(chips);
  seat.ActionTimeLayer = engine::Ref<engine::Object>(&ring.Owner());
  seat.LocalTurnPanel = RefTo(localTurn.Transform());
  seat.SkipTurnPanel = engine::Ref<engine::Object>(&skipPanel.Owner());
  seat.DicePanel = ObjectOf(dicePanel);
  seat.DiceNumberPanel = engine::Ref<engine::Object>(&diceNumbers.Owner());
  seat.handIcon = RefTo(hand);
  // Pushed in index order, so SkipTurnToggles[i] is the mark named "Skip" plus i, counted from the
  // left.
  for (int index = 0; index < LPlayerBaseController::kMaxSkipMarks; ++index) {
    seat.SkipTurnToggles.push_back(RefTo(AddSkipMark(skipPanel, index)));
  }
  seat.diceController = RefTo(dice);
  seat.Pawns = pawns;
  seat.ReadyPanel = ObjectOf(ready);
  seat.TurboHandIcon = RefTo(turboHand);
  seat.ExtraRollEffect = RefTo(extraRoll);
  // Emojis get no object of their own: the field points at the picture's rectangle, so moving or
  // resizing the picture affects them too.
  seat.EmojiPanel = RefTo(picture.Transform());
  // The button is added to the profile's own object, so the tap area is the whole panel and not
  // only the picture.
  seat.BtnProfile = RefTo(profile.Owner().AddComponent<engine::ui::Button>());

  // These calls come after the last field is set because they work on the wired widgets, and
  // before activation so that the seat wakes in its default state.
  seat.SetAsDefault();
  seat.SetSittingOut(false);
  root.Owner().SetActive(true);
  return seat;
}

}  // namespace ludo
