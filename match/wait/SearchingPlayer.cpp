// SPDX-License-Identifier: MIT
#include "match/wait/SearchingPlayer.h"

#include <algorithm>
#include <memory>

#include "core/ApplicationManager.h"
#include "core/quillet/Extensions.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/PlayerPicture.h"

namespace ludo {
namespace {

// Runs one waiting slot: avatars slide through a small window until a player takes the slot, then
// the picture comes to rest and is replaced by the player's own. The spin is a chain of tweens: a
// frame that reaches the window starts its own way out and calls StartSearching for the next
// frame. The shared state is index (the frame to move), i (the avatar to show) and
// IsEnableSearching, which decides whether the chain goes on. Reset puts these back and restarts
// the chain; SetPlayerInfo ends it.
constexpr int kNameLength = 10;
// Raises the target of each further coin, so the fifth ends 4 x 0.01 = 0.04 above the first.
constexpr float kCoinStep = 0.01f;

}  // namespace

void SearchingPlayer::OnEnable() {
  // Cleared first, or each enabling would add the whole folder again.
  AvtarImages.clear();
  for (engine::ui::Sprite& sprite : engine::Resources::LoadAll<engine::ui::Sprite>(kAvatarFolder)) {
    AvtarImages.push_back(std::make_shared<const engine::ui::Sprite>(std::move(sprite)));
  }
}

void SearchingPlayer::OnApplicationPause(bool paused) {
  // Only a slot still waiting starts afresh when the application returns; one taken by a player
  // keeps its name and picture.
  if (!paused && IsActive && IsEnableSearching) {
    Reset();
  }
}

void SearchingPlayer::SetActive(bool value) {
  // The object has to be switched before Reset, because StartSearching checks ActiveInHierarchy.
  // When hiding, Reset therefore restores the waiting look without starting a spin.
  Owner().SetActive(value);
  IsActive = value;
  Reset();
}

void SearchingPlayer::KillFrameTweens() {
  for (const engine::Ref<engine::ui::Image>& frame : images) {
    if (engine::ui::Image* live = frame.Get()) {
      engine::KillTweens(live->Transform());
    }
  }
}

void SearchingPlayer::Reset() {
  // Slides still under way would pull the frames off the places set below.
  KillFrameTweens();
  if (engine::ui::Text* name = TxtName.Get()) {
    name->text = std::string(kSearchingName);
  }
  index = 0;
  i = 0;
  if (images.size() >= 2 && Positions.size() >= 3) {
    if (engine::ui::Image* first = images[0].Get()) {
      // The first frame starts in the window and the second above it. The first slide thus moves
      // nothing and just shows an avatar for kSlideSeconds before the second frame follows.
      first->Transform().anchoredPosition = Positions[1].Get()->anchoredPosition;
    }
    if (engine::ui::Image* second = images[1].Get()) {
      second->Transform().anchoredPosition = Positions[0].Get()->anchoredPosition;
    }
  }
  IsEnableSearching = true;
  StartSearching();
}

void SearchingPlayer::StartSearching() {
  // The modulo operations and lookups below rely on this test: an empty avatar list or frame list
  // would mean a division by zero.
  if (!Owner().ActiveInHierarchy() || images.empty() || Positions.size() < 3 || AvtarImages.empty()) {
    return;
  }
  // The folder may hold fewer avatars than the eleven the spin counts through.
  i %= static_cast<int>(AvtarImages.size());
  engine::ui::Image* frame = images[static_cast<std::size_t>(index)].Get();
  if (frame == nullptr) {
    return;
  }
  frame->sprite = AvtarImages[static_cast<std::size_t>(i)];
  frame->Owner().SetActive(true);
  engine::ui::RectTransform& rect = frame->Transform();
  const engine::Vector2 window = Positions[1].Get()->anchoredPosition;
  const engine::Vector2 below = Positions[2].Get()->anchoredPosition;
  const engine::Vector2 above = Positions[0].Get()->anchoredPosition;
  // The callbacks hold Refs and ask them again when a slide ends, since the slot or frame may be
  // gone by then.
  const engine::Ref<SearchingPlayer> self(this);
  const engine::Ref<engine::ui::RectTransform> moved(&rect);
  engine::TweenAnchorPos(rect, window, kSlideSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, moved, below, above] {
        SearchingPlayer* slot = self.Get();
        engine::ui::RectTransform* live = moved.Get();
        if (slot == nullptr || live == nullptr) {
          return;
        }
        // The way out takes as long as the next frame's way in, so the two move together like one
        // strip.
        engine::TweenAnchorPos(*live, below, kSlideSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([moved, above] {
              if (engine::ui::RectTransform* back = moved.Get()) {
                // Back above the window, ready for this frame's next turn.
                back->anchoredPosition = above;
              }
            });
        // With two frames index alternates 0, 1, 0. The avatar counter grows separately and is
        // wrapped at the next start.
        slot->index = (slot->index + 1) % static_cast<int>(slot->images.size());
        ++slot->i;
        if (slot->IsEnableSearching) {
          slot->StartSearching();
        }
      });
}

void SearchingPlayer::SetPlayerInfo(std::string_view Name, std::string_view picUrl) {
  Owner().SetActive(true);
  IsActive = true;
  if (engine::ui::Text* name = TxtName.Get()) {
    name->text = Quillet::Extensions::ToShortner(std::string(Name), kNameLength).value_or("");
  }
  // Stored before the spin is stopped, because StopSearching builds the picture's path from it.
  PicUrl = std::string(picUrl);
  SetIsSearching(false);
}

void SearchingPlayer::SetIsSearching(bool value) {
  IsEnableSearching = value;
  if (value) {
    StartSearching();
    return;
  }
  // index names the frame that is in the window or on its way there, so this is the one to keep.
  if (static_cast<std::size_t>(index) < images.size()) {
    if (engine::ui::Image* frame = images[static_cast<std::size_t>(index)].Get()) {
      StopSearching(*frame);
    }
  }
}

void SearchingPlayer::StopSearching(engine::ui::Image& frame) {
  if (Positions.size() < 3) {
    return;
  }
  std::string path = PlayerPicturePath(PicUrl);
  const engine::Ref<SearchingPlayer> self(this);
  const engine::Ref<engine::ui::Image> picture(&frame);
  // The spin's own slides end here, so that none carries the frame on; only this frame stays in view.
  KillFrameTweens();
  for (const engine::Ref<engine::ui::Image>& other : images) {
    if (engine::ui::Image* live = other.Get(); live != nullptr && live != &frame) {
      live->Owner().SetActive(false);
    }
  }
  frame.Owner().SetActive(true);
  // The frame may have been caught halfway, so it is brought to the window first and the player's
  // picture is requested once it has arrived.
  engine::TweenAnchorPos(frame.Transform(), Positions[1].Get()->anchoredPosition, kStopSeconds)
      .OnComplete([self, picture, path = std::move(path)] {
        SearchingPlayer* slot = self.Get();
        if (slot == nullptr) {
          return;
        }
        slot->StartRoutine(ApplicationManager::GetImageFromURL(path, picture));
        slot->KillFrameTweens();
      });
}

void SearchingPlayer::CollectBetAnim(float x, float y, float z) {
  (void)z;  // the coins fly in the canvas's plane
  // Coins that are gone are skipped, but k still counts them, so the others keep their target
  // heights.
  for (std::size_t k = 0; k < Coins.size(); ++k) {
    engine::ui::RectTransform* coin = Coins[k].Get();
    if (coin == nullptr) {
      continue;
    }
    coin->Owner().SetActive(true);
    const engine::Ref<engine::ui::RectTransform> flown(coin);
    engine::TweenMove(*coin, {x, y + kCoinStep * static_cast<float>(k), 0}, kCoinSeconds)
        .SetDelay(delay)
        .OnComplete([flown] {
          if (engine::ui::RectTransform* live = flown.Get()) {
            // The coin disappears on arrival.
            live->Owner().SetActive(false);
          }
        });
    delay += kCoinGap;
  }
}

}  // namespace ludo
