// SPDX-License-Identifier: MIT
// An emoji: a button of the player card, and the picture thrown across the board. Each `Emoji` has a
// folder of frames under "Emoji/" (FramesFolder); SetEmojiSprites loads them and shows the first.
//
// Play runs the animation on the frames loaded: 0.05 s, then three passes over the frames at 0.02 s a
// frame (game time), then OnComplete. With no frames it ends at once and OnComplete never runs, so an
// owner that must clean up checks HasFrames first. The routine stops with the object.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/json/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Sprite.h"
#include "match/MatchEventModels.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace ludo {

class EmojiItem final : public engine::Component {
 public:
  static constexpr double kStartDelay = 0.05;
  static constexpr double kFrameSeconds = 0.02;
  static constexpr int kPasses = 3;

  Emoji type = Emoji::Like;
  engine::Ref<engine::ui::Image> ImgIcon;
  std::vector<engine::ui::SpriteRef> sprites;
  std::function<void()> OnComplete;

  Emoji Type() const { return type; }
  bool HasFrames() const { return !sprites.empty(); }

  // The folder of a member's frames; empty for a value that is no member.
  static std::string_view FramesFolder(Emoji value);
  // The member of a broadcast's "emojiType" (a member name in any case, or its number); none for anything
  // else, so that a value outside the ten is never read as the first member.
  static std::optional<Emoji> FromWire(const engine::json::Json& value);

  // The frames of the member's folder, in order; none for a value that is no member.
  static std::vector<engine::ui::SpriteRef> LoadFrames(Emoji value);

  // The frames of the folder of `value` and the first one shown; a value that is no member keeps the
  // frames there are and shows their first.
  void SetEmojiSprites(Emoji value);
  // The same with frames loaded before.
  void SetFrames(Emoji value, std::vector<engine::ui::SpriteRef> frames);
  void Play(Emoji value, std::function<void()> onComplete);

 private:
  engine::Routine PlayAnimation(std::vector<engine::ui::SpriteRef> frames);
  void ShowFrame(const engine::ui::SpriteRef& frame);

  engine::RoutineHandle animation_;
};

// "EmojiItem" `name` under `parent`, `size` large, at the parent's centre, without frames yet; with a
// Button when `clickable` (the card's; the thrown one takes no pointer).
EmojiItem& BuildEmojiItem(engine::ui::RectTransform& parent, std::string name, engine::Vector2 size,
                          bool clickable);

}  // namespace ludo
