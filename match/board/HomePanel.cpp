// SPDX-License-Identifier: MIT
#include "match/board/HomePanel.h"

#include <cstdlib>

#include "core/ApplicationManager.h"
#include "core/ui/Widgets.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/PlayerPicture.h"
#include "match/board/Cell.h"
#include "match/board/FloatingText.h"
#include "match/social/ChatPanelItem.h"

namespace ludo::board {
namespace {

// Drives what one corner of the board shows: its colours, name, picture, blink, rank, score and
// chat bubble. The setters write straight to the widgets and skip those that are absent. Some
// state outlives a call: the last score gives the size of the next floating change, the turbo flag
// is combined with the mover text, and the chat bubble is reused while it lives. The path cells
// are shared with the movement code through the path list, whose order the painting relies on.
constexpr float kEffectScale = 1.3f;
constexpr float kEffectRise = 190;
// How far the corner's own squares are tinted from white towards its colour: light enough for the
// corner's own pawns to stand out on them.
constexpr float kSquareTint = 0.45f;
// The path's squares that belong to the corner: its start cell, then the home column before the win box.
constexpr int kHomeColumnFirst = 51;
// One past the last tinted square: PathOf puts the home column at 51 to 55 and the win box at 56,
// so the win box is not tinted.
constexpr int kHomeColumnEnd = 56;

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* live = object.Get()) {
    live->SetActive(shown);
  }
}

}  // namespace

// Missing cells are left out, so positions in the result match path indexes only while every cell
// is alive.
std::vector<Cell*> HomePanel::GetPath() const {
  std::vector<Cell*> cells;
  for (const engine::Ref<Cell>& cell : Path) {
    if (Cell* live = cell.Get()) {
      cells.push_back(live);
    }
  }
  if (cells.empty()) {
    engine::LogWarning(kPathMissing);
  }
  return cells;
}

// Callers must check for null: it comes back for an empty list, an index out of range or a spot
// that no longer exists. Only the empty list is logged.
engine::ui::RectTransform* HomePanel::GetPawnPosition(int PawnIndex) const {
  if (pawnPositions.empty()) {
    engine::LogWarning(kSpotsMissing);
    return nullptr;
  }
  if (PawnIndex < 0 || PawnIndex >= static_cast<int>(pawnPositions.size())) {
    return nullptr;
  }
  return pawnPositions[PawnIndex].Get();
}

void HomePanel::ResetPath() {
  for (const engine::Ref<Cell>& cell : Path) {
    if (Cell* live = cell.Get()) {
      live->Reset();
    }
  }
}

void HomePanel::SetColor(PinColor color) {
  homeColor = color;
  const engine::Color tint = ApplicationManager::GetColor(color);
  if (engine::ui::Image* yard = ImgYard.Get()) {
    yard->color = tint;
  }
  // A colour channel of 0 becomes 0.55 on the squares, while a channel of 1 stays 1.
  const engine::Color square = engine::Lerp(engine::Color::White(), tint, kSquareTint);
  // Indexes the path directly rather than through GetPath, because a skipped cell there would
  // shift the later indexes onto the wrong squares.
  const auto paint = [&](std::size_t index) {
    if (index >= Path.size()) {
      return;
    }
    if (Cell* cell = Path[index].Get(); cell != nullptr && cell->ImgBackground.Get() != nullptr) {
      cell->ImgBackground.Get()->color = square;
    }
  };
  paint(0);
  for (int index = kHomeColumnFirst; index < kHomeColumnEnd; ++index) {
    paint(static_cast<std::size_t>(index));
  }
  for (const auto& spot : pawnPositions) {
    engine::ui::RectTransform* live = spot.Get();
    if (live == nullptr || live->Owner().ChildCount() == 0) {
      continue;
    }
    // Only the spot's first child takes the colour, so the order of a spot's children matters.
    if (auto* image = live->Owner().Child(0).GetComponent<engine::ui::Image>()) {
      image->color = tint;
    }
  }
}

void HomePanel::SetName(const std::string& name) {
  engine::ui::Text* text = TxtName.Get();
  if (text == nullptr) {
    return;
  }
  text->text = name;
  // The plate is the text's parent object, so an empty name hides the whole plate and not just the
  // words.
  if (engine::Object* plate = text->Owner().Parent()) {
    plate->SetActive(!name.empty());
  }
}

void HomePanel::SetNameRotation(float angle) {
  engine::ui::Text* text = TxtName.Get();
  if (text == nullptr) {
    return;
  }
  if (auto* transform = text->Owner().GetComponent<engine::ui::RectTransform>()) {
    engine::TweenRotateZ(*transform, angle, kNameTurnSeconds);
  }
  if (angle == 180) {
    text->alignment = engine::ui::TextAnchor::UpperCenter;
  }
}

void HomePanel::SetUserImage(const std::string& image) {
  // An empty path hides the picture's panel and starts no load.
  SetShown(ProfilePanel, !image.empty());
  if (image.empty()) {
    return;
  }
  StartRoutine(ApplicationManager::GetImageFromURL(PlayerPicturePath(image), ImgProfile));
}

void HomePanel::SetBlink(bool IsEnable) {
  engine::ui::Image* image = ImgBackground.Get();
  if (image == nullptr) {
    return;
  }
  // The blink loops without end, so the old tween must stop first; otherwise it would go on
  // writing the alpha after a switch-off, or run against the new one.
  engine::KillTweens(*image);
  if (!IsEnable) {
    image->color.a = 0;
    return;
  }
  image->color.a = kBlinkAlpha;
  engine::TweenFade(*image, 0, kBlinkSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}

void HomePanel::SetRank(int rank) {
  if (rank != 0) {
    SetShown(WinnerPanel, true);
  }
  if (engine::ui::Image* image = ImgRank.Get()) {
    image->Owner().SetActive(true);
    image->sprite = NamedSprite(ApplicationManager::GetWinnerRank(rank));
  }
  // First place shows the crown, second and third hide it, and any other rank leaves it as it was.
  if (rank == 1) {
    SetShown(ImgCrown, true);
  } else if (rank == 2 || rank == 3) {
    SetShown(ImgCrown, false);
  }
}

void HomePanel::SetScore(int value, bool IsEnableEffectAnim) {
  engine::ui::Text* text = txtScore.Get();
  if (text == nullptr) {
    return;
  }
  // Going from 40 to 65 floats +25, and then down to 60 floats -5. Nothing floats when neither the
  // old nor the new score is above zero.
  if (IsEnableEffectAnim && (LastScore > 0 || value > 0)) {
    const int change = std::abs(value - LastScore);
    if (change != 0) {
      ScoreIncreaseEffect(change, LastScore < value);
    }
  }
  // Stored only after the comparison above, which needs the previous score.
  LastScore = value;
  text->text = std::to_string(value);
}

// Takes the size of the change without its sign; the flag picks both the sign and the colour,
// entry 0 for a gain and 1 for a loss.
void HomePanel::ScoreIncreaseEffect(int value, bool IsIncrease) {
  const engine::ui::Text* source = txtScoreEffect.Get();
  if (source == nullptr || value <= 0) {
    return;
  }
  FloatText(*source, (IsIncrease ? "+" : "-") + std::to_string(value), ScoreEffectColors[IsIncrease ? 0 : 1],
            {kEffectScale, kEffectRise});
}

void HomePanel::SetAsExitPlayer() {
  SetShown(ExitPlayerPanel, true);
  // The empty name hides the plate. Reset does not bring the name back, so a new player in this
  // corner needs SetName again.
  SetName("");
  SetBlink(false);
}

void HomePanel::Reset() {
  ResetWinPanel();
  SetShown(ExitPlayerPanel, false);
}

void HomePanel::ResetWinPanel() {
  SetShown(WinnerPanel, false);
  if (engine::ui::Image* image = ImgRank.Get()) {
    image->Owner().SetActive(false);
  }
  SetShown(ImgCrown, false);
}

void HomePanel::SetTournyPanelState(bool state) {
  SetShown(TournyPanel, state);
}

void HomePanel::SetTurboPanelState(bool state) {
  // Remembered because the mover text may arrive later; SetMover then decides again with this
  // flag.
  turboShown_ = state;
  ShowTurboPanel();
  // The score panel is hidden whichever state is passed, so a corner that needs it must call
  // SetScorePanelState afterwards.
  SetShown(ScorePanel, false);
}

void HomePanel::SetScorePanelState(bool state) {
  SetShown(ScorePanel, state);
  // Zeroes the remembered score without an effect, so the next change is measured from 0 and not
  // from an earlier score.
  SetScore(0, false);
}

void HomePanel::SetMover(const std::string& text) {
  if (engine::ui::Text* mover = txtMover.Get()) {
    mover->text = text;
  }
  ShowTurboPanel();
}

void HomePanel::ShowTurboPanel() {
  const engine::ui::Text* mover = txtMover.Get();
  // Needs both the flag and some text, so the two setters can be called in either order and an
  // empty panel is not shown.
  SetShown(TurboPanel, turboShown_ && mover != nullptr && !mover->text.empty());
}

void HomePanel::SetChatMessage(std::string_view message) {
  engine::ui::RectTransform* layer = ChatLayer.Get();
  if (layer == nullptr) {
    return;
  }
  // The corner's bubble shows the new line for a fresh 4 s: one bubble a corner, however fast they come.
  if (ChatPanelItem* shown = chatItem_.Get()) {
    shown->ShowMessage(message);
    return;
  }
  // Reached only when no live bubble remains. The position is taken from the corner at this
  // moment, and reusing the bubble later does not move it.
  ChatPanelItem& bubble = BuildChatPanelItem(*layer);
  // Over the corner as the board is turned now.
  bubble.Owner().GetComponent<engine::ui::RectTransform>()->SetPosition(
      Owner().GetComponent<engine::ui::RectTransform>()->Position());
  // Held as a reference, so once the bubble is destroyed the check above finds null and the next
  // message builds another.
  chatItem_ = engine::Ref<ChatPanelItem>(&bubble);
  bubble.ShowMessage(message);
}

}  // namespace ludo::board
