// SPDX-License-Identifier: MIT
#include "match/social/EmojiItem.h"

#include <memory>
#include <utility>

#include "core/ui/Widgets.h"
#include "engine/json/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

// Maps an emoji to its folder of sprites, keeps the loaded frames on the component and flips
// through them on one image. SetEmojiSprites loads through FramesFolder and LoadFrames and stores
// the result with SetFrames; Play then runs whatever is stored, so the frames must be set before
// it. FromWire turns a value from a message into an emoji, and BuildEmojiItem makes the object
// that carries it all.
std::string_view EmojiItem::FramesFolder(Emoji value) {
  switch (value) {
    case Emoji::Like:
      return "Emoji/like_emoji";
    case Emoji::Kiss:
      return "Emoji/kiss_emoji";
    case Emoji::Angry:
      return "Emoji/angry_emoji";
    case Emoji::Claping:
      return "Emoji/claping_emoji";
    case Emoji::Cry:
      return "Emoji/cry_emoji";
    case Emoji::Music:
      return "Emoji/music_emoji";
    case Emoji::Smile:
      return "Emoji/smile_emoji";
    case Emoji::Oops:
      return "Emoji/oops_emoji";
    case Emoji::Smoking:
      return "Emoji/smoking_emoji";
    case Emoji::Tea:
      return "Emoji/tea_emoji";
  }
  // A value that matches no case ends here; LoadFrames and SetEmojiSprites both read the empty
  // folder as no such emoji.
  return {};
}

std::optional<Emoji> EmojiItem::FromWire(const engine::json::Json& value) {
  if (value.is_string()) {
    return engine::json::EnumFromName<Emoji>(value.get<std::string>());
  }
  if (value.is_number_integer()) {
    const auto number = static_cast<Emoji>(value.get<std::int64_t>());
    if (engine::json::EnumName(number)) {
      return number;
    }
  }
  // Reached by a number without a member's name and by JSON that is neither string nor integer,
  // such as null or 3.5.
  return std::nullopt;
}

std::vector<engine::ui::SpriteRef> EmojiItem::LoadFrames(Emoji value) {
  std::vector<engine::ui::SpriteRef> frames;
  if (const std::string_view folder = FramesFolder(value); !folder.empty()) {
    for (engine::ui::Sprite& frame : engine::Resources::LoadAll<engine::ui::Sprite>(folder)) {
      // Each sprite goes into shared storage, so passing the list on, as Play does, copies
      // pointers and not pictures.
      frames.push_back(std::make_shared<const engine::ui::Sprite>(std::move(frame)));
    }
  }
  return frames;
}

void EmojiItem::SetEmojiSprites(Emoji value) {
  if (FramesFolder(value).empty()) {
    // The by-value parameter copies the current frames before SetFrames moves them back into the
    // same field, so only the type changes.
    SetFrames(value, sprites);
    return;
  }
  SetFrames(value, LoadFrames(value));
}

void EmojiItem::SetFrames(Emoji value, std::vector<engine::ui::SpriteRef> frames) {
  type = value;
  sprites = std::move(frames);
  if (!sprites.empty()) {
    ShowFrame(sprites.front());
  }
}

// Loads nothing: `value` only updates the type. The earlier routine is stopped first, so that two
// animations never write to one image; its callback has been replaced by then and is dropped.
void EmojiItem::Play(Emoji value, std::function<void()> onComplete) {
  type = value;
  OnComplete = std::move(onComplete);
  StopRoutine(animation_);
  animation_ = StartRoutine(PlayAnimation(sprites));
}

// The list is a by-value parameter and so lives in the coroutine: SetFrames during a run does not
// disturb the loop. With 10 frames the waits add up to 0.05 + 3 * 10 * 0.02 = 0.65 s.
engine::Routine EmojiItem::PlayAnimation(std::vector<engine::ui::SpriteRef> frames) {
  if (frames.empty()) {
    co_return;
  }
  co_await engine::Seconds(kStartDelay);
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const engine::ui::SpriteRef& frame : frames) {
      ShowFrame(frame);
      co_await engine::Seconds(kFrameSeconds);
    }
  }
  RunAction(OnComplete);
}

void EmojiItem::ShowFrame(const engine::ui::SpriteRef& frame) {
  if (engine::ui::Image* image = ImgIcon.Get()) {
    image->sprite = frame;
  }
}

EmojiItem& BuildEmojiItem(engine::ui::RectTransform& parent, std::string name, engine::Vector2 size,
                          bool clickable) {
  engine::ui::Image& icon = AddImage(parent, std::move(name), "", {0, 0}, size);
  icon.raycastTarget = clickable;
  if (clickable) {
    // The button sits on the same object as the EmojiItem, which is where
    // PlayerHudDialogController::OnEnable looks for it.
    icon.Owner().AddComponent<engine::ui::Button>();
  }
  auto& item = icon.Owner().AddComponent<EmojiItem>();
  item.ImgIcon = engine::Ref<engine::ui::Image>(&icon);
  return item;
}

}  // namespace ludo
