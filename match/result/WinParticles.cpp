// SPDX-License-Identifier: MIT
#include "match/result/WinParticles.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/ui/Widgets.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"

namespace ludo {
namespace {

// Makes a fixed set of confetti images once and moves them with endless tweens. Awake fills
// pieces_ with hidden images anchored along the top edge; Play derives each piece's start, sway
// and duration from its index, phase and the current height, then starts a fall and a spin; Stop
// kills both and hides the pieces. Nothing is random: the same phase and height give the same
// shower.
constexpr std::string_view kConfetti = "GamePlay/Result/confetti";
constexpr engine::Vector2 kPieceSize{24, 36};
// The board's four colours and gold.
constexpr std::array<engine::Color, 5> kColours{{{0.737f, 0.078f, 0.098f, 1},
                                                 {0.012f, 0.584f, 0.263f, 1},
                                                 {0.957f, 0.816f, 0, 1},
                                                 {0.059f, 0.584f, 0.894f, 1},
                                                 {1, 0.82f, 0.25f, 1}}};

}  // namespace

void WinParticles::Awake() {
  auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
  for (int i = 0; i < kPieces; ++i) {
    engine::ui::Image& piece = AddImage(*rect, "Piece" + std::to_string(i), kConfetti, {}, kPieceSize);
    piece.color = kColours[static_cast<std::size_t>(i) % kColours.size()];
    piece.raycastTarget = false;
    // From the top edge, spread across the width.
    engine::ui::RectTransform& at = piece.Transform();
    // With 14 pieces the anchors run from 0.5/14 to 13.5/14 of the width, half a step in from
    // either side.
    at.anchorMin = at.anchorMax = {(static_cast<float>(i) + 0.5f) / kPieces, 1};
    piece.Owner().SetActive(false);
    pieces_.emplace_back(&piece);
  }
}

void WinParticles::Play() {
  // Ends the tweens of an earlier Play, so that a restart never leaves two falls pulling at one
  // piece.
  Stop();
  playing_ = true;
  const float height = Owner().GetComponent<engine::ui::RectTransform>()->Rect().height;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    engine::ui::Image* piece = pieces_[i].Get();
    if (piece == nullptr) {
      continue;
    }
    piece->Owner().SetActive(true);
    engine::ui::RectTransform& at = piece->Transform();
    // Each piece starts at its own height above the top, so that the pieces rain rather than fall as
    // one line, and sways to its own side.
    const std::size_t k = i + static_cast<std::size_t>(phase);
    const float sway = (k % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(20 + (k * 37) % 60);
    // 5 and 14 share no factor, so 14 consecutive values of k give 14 different heights.
    const float above = static_cast<float>((k * 5) % kPieces) / kPieces * height;
    const float distance = above + height + 2 * kPieceSize.y;
    // Time grows with distance, so the pieces share one falling speed: at height 700 and k = 1,
    // above is 250, distance 1022 and seconds 3.504. The max avoids a division by zero height.
    const double seconds = kFallSeconds * distance / std::max(height, 1.0f);
    at.anchoredPosition = {0, kPieceSize.y + above};
    at.localEulerAngles.z = 0;
    engine::TweenAnchorPos(at, {sway, -height - kPieceSize.y}, seconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    // Two whole turns, so the angle at the end of a fall looks the same as at its start.
    engine::TweenRotateZ(at, k % 2 == 0 ? 720.0f : -720.0f, seconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
  }
}

void WinParticles::Stop() {
  playing_ = false;
  for (const engine::Ref<engine::ui::Image>& ref : pieces_) {
    if (engine::ui::Image* piece = ref.Get()) {
      engine::KillTweens(piece->Transform());
      piece->Owner().SetActive(false);
    }
  }
}

WinParticles& BuildWinParticles(engine::ui::RectTransform& parent, std::string name) {
  engine::ui::RectTransform& rect = Stretch(engine::ui::CreateUiObject(std::move(name), parent));
  return rect.Owner().AddComponent<WinParticles>();
}

}  // namespace ludo
