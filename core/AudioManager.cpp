// SPDX-License-Identifier: MIT
#include "core/AudioManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/PreferenceManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Verify.h"
#include "engine/resources/Resources.h"

namespace ludo {
namespace {

using engine::audio::AudioSource;
using SourceField = AudioManager::Source AudioManager::*;

// The source each identifier plays; BACKGROUND_MUSIC and EXTRA_ROLL are left out on purpose.
constexpr std::pair<AUDIO, SourceField> kEffects[] = {
    {AUDIO::COLLECT_REWARD, &AudioManager::CollectReward},
    {AUDIO::BUTTON_CLICK, &AudioManager::ButtonClick},
    {AUDIO::DIALOG_OPEN, &AudioManager::DialogOpen},
    {AUDIO::DICE_ROLL, &AudioManager::DiceRoll},
    {AUDIO::MOVE_PAWN, &AudioManager::MovePawn},
    {AUDIO::OPEN_PAWN, &AudioManager::OpenPawn},
    {AUDIO::BITE_PAWN, &AudioManager::BitePawn},
    {AUDIO::SAFE_PLACE, &AudioManager::SafePlace},
    {AUDIO::PAWN_AT_WIN_BOX, &AudioManager::PawnAtWinBox},
    {AUDIO::WIN_PLAYER, &AudioManager::WinPlayer},
    {AUDIO::WARNING, &AudioManager::Warning},
    {AUDIO::TURN, &AudioManager::Turn},
    {AUDIO::CLOCK_TICK, &AudioManager::ClockTick},
    {AUDIO::GAME_START_BEEP, &AudioManager::GameStartBeep},
    {AUDIO::LETS_PLAY, &AudioManager::LetsPlay},
    {AUDIO::SEARCHING_PLAYER, &AudioManager::SearchingPlayer},
    {AUDIO::COLLECT_BET, &AudioManager::CollectBet},
    {AUDIO::BEEP, &AudioManager::Beep},
};

// One row of the build table. BuildAudioManager turns it into a child object, a loaded clip and a
// filled manager field, so a new sound needs a row here, and one in kEffects if Play is to reach
// it.
struct SourceSetup {
  // The child object's name and the clip's file name under resources/Sounds.
  std::string_view name;
  // A pointer to member names the field without a manager existing yet, which lets the table be a
  // compile-time constant.
  SourceField field;
  float volume;
  bool loop;
};

// In field order. The clips are normalised alike; the volumes even out how loud they sound.
constexpr SourceSetup kSources[] = {
    {"ButtonClick", &AudioManager::ButtonClick, 0.7f, false},
    {"CollectReward", &AudioManager::CollectReward, 1.0f, false},
    {"DialogOpen", &AudioManager::DialogOpen, 0.6f, false},
    {"DiceRoll", &AudioManager::DiceRoll, 1.0f, false},
    {"MovePawn", &AudioManager::MovePawn, 0.7f, false},
    {"OpenPawn", &AudioManager::OpenPawn, 0.7f, false},
    {"SafePlace", &AudioManager::SafePlace, 0.9f, false},
    {"BitePawn", &AudioManager::BitePawn, 0.7f, false},  // a square wave: loud for its peak
    {"PawnAtWinBox", &AudioManager::PawnAtWinBox, 1.0f, false},
    {"WinPlayer", &AudioManager::WinPlayer, 1.0f, false},
    {"Warning", &AudioManager::Warning, 0.7f, false},  // a square wave too
    {"Turn", &AudioManager::Turn, 0.8f, false},
    {"ClockTick", &AudioManager::ClockTick, 0.6f, false},  // once a second: it must not nag
    {"GameStartBeep", &AudioManager::GameStartBeep, 0.7f, false},
    {"LetsPlay", &AudioManager::LetsPlay, 0.9f, false},
    // Played once; whoever starts a search may play it again, the match screen stops it.
    {"SearchingPlayer", &AudioManager::SearchingPlayer, 0.8f, false},
    {"CollectBet", &AudioManager::CollectBet, 1.0f, false},
    {"Beep", &AudioManager::Beep, 0.6f, false},
    // Under the effects, never over them.
    {"BackgroundMusic", &AudioManager::BackgroundMusic, 0.35f, true},
};

// Turns a source that must have been set by the builder into a reference. An empty one is treated
// as a set-up error and not as silence.
AudioSource& Required(const AudioManager::Source& source) {
  AudioSource* found = source.Get();
  ENGINE_VERIFY(found != nullptr);
  return *found;
}

}  // namespace

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
  // A second manager leaves before touching `instance` or asking to be kept, so the first one
  // stays in charge.
  if (instance) {
    Owner().Destroy();
    return;
  }
  instance = engine::Ref<AudioManager>(this);
  // Without this the object would go with its screen and `instance` would become empty.
  Owner().KeepAcrossScreens();
}

// Searches by identifier and not by position, so the order of kEffects is free and an unknown
// value falls through to nullptr.
AudioSource* AudioManager::SourceOf(AUDIO audioType) const {
  for (const auto& [identifier, field] : kEffects) {
    if (identifier == audioType) {
      // `field` selects the member of this manager: BITE_PAWN leads to this->BitePawn.
      return &Required(this->*field);
    }
  }
  return nullptr;
}

void AudioManager::Play(AUDIO audioType) {
  // Checked before the lookup, so with the setting off the source is not even resolved.
  if (!PreferenceManager::GetAudioStatus()) {
    return;
  }
  if (AudioSource* source = SourceOf(audioType)) {
    source->Play();
  }
}

void AudioManager::Stop(AUDIO audioType) {
  // The setting is not consulted, so a sound started before it was switched off can still be
  // stopped.
  if (AudioSource* source = SourceOf(audioType)) {
    source->Stop();
  }
}

void AudioManager::PlayBackgroundSound() {
  // Music has its own setting, separate from the one Play reads, and goes straight to its source
  // because kEffects has no row for it.
  if (PreferenceManager::GetBackgroundAudioStatus()) {
    Required(BackgroundMusic).Play();
  }
}

void AudioManager::StopBackgroundSound() {
  Required(BackgroundMusic).Stop();
}

// The manager is created first and its fields are filled row by row, so no sound may be requested
// from it until the loop has finished.
engine::Object& BuildAudioManager() {
  engine::Object& object = engine::Object::Create("AudioManager");
  AudioManager& manager = object.AddComponent<AudioManager>();
  for (const SourceSetup& setup : kSources) {
    engine::Object& child = engine::Object::Create(std::string(setup.name), &object);
    AudioSource& source = child.AddComponent<AudioSource>();
    // The row's name doubles as the clip path: "DiceRoll" loads "Sounds/DiceRoll". Renaming a row
    // means renaming its clip too.
    source.SetClip(engine::Resources::Load<engine::audio::AudioClip>("Sounds/" + std::string(setup.name)));
    source.SetVolume(setup.volume);
    source.SetLoop(setup.loop);
    // The member selection in `setup.field` binds tighter than `.*`, so this assigns the manager's
    // field that the row names.
    manager.*setup.field = AudioManager::Source(&source);
  }
  return object;
}

void PlaySound(AUDIO audioType) {
  // With no live manager the request is dropped silently, so callers need no check of their own.
  if (AudioManager* audio = AudioManager::instance.Get()) {
    audio->Play(audioType);
  }
}

void PlayButtonClick() {
  PlaySound(AUDIO::BUTTON_CLICK);
}

}  // namespace ludo
