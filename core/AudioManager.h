// SPDX-License-Identifier: MIT
// The game's sound effects and music. One manager lives for the whole run: the splash screen builds it with
// BuildAudioManager and it is kept across screen loads. Everything reaches it through `instance`:
//
//   if (AudioManager* audio = AudioManager::instance.Get()) audio->Play(AUDIO::BUTTON_CLICK);
//
// The sound and music settings are read from the preference store on every call.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/json/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace ludo {

// The sounds that Play knows; BACKGROUND_MUSIC and EXTRA_ROLL have no source there.
ENGINE_ENUM(AUDIO, int, COLLECT_REWARD = 0, BUTTON_CLICK = 1, DIALOG_OPEN = 2, DICE_ROLL = 3, MOVE_PAWN = 4,
            OPEN_PAWN = 5, BITE_PAWN = 6, SAFE_PLACE = 7, PAWN_AT_WIN_BOX = 8, WIN_PLAYER = 9, WARNING = 10,
            TURN = 11, CLOCK_TICK = 12, GAME_START_BEEP = 13, LETS_PLAY = 14, SEARCHING_PLAYER = 15,
            COLLECT_BET = 16, BEEP = 17, BACKGROUND_MUSIC = 18, EXTRA_ROLL = 19)

class AudioManager final : public engine::Component {
 public:
  using Source = engine::Ref<engine::audio::AudioSource>;

  // The first manager that woke; a later one destroys its own object as it wakes. Empty once it is gone.
  static engine::Ref<AudioManager> instance;

  // One source per sound, set by the builder; leaving one empty is a set-up error.
  Source ButtonClick;
  Source CollectReward;
  Source DialogOpen;
  Source DiceRoll;
  Source MovePawn;
  Source OpenPawn;
  Source SafePlace;
  Source BitePawn;
  Source PawnAtWinBox;
  Source WinPlayer;
  Source Warning;
  Source Turn;
  Source ClockTick;
  Source GameStartBeep;
  Source LetsPlay;
  Source SearchingPlayer;
  Source CollectBet;
  Source Beep;
  Source BackgroundMusic;

  // With the sound setting on, (re)starts the identifier's source from its beginning. Nothing for
  // BACKGROUND_MUSIC, EXTRA_ROLL or a value without a source, and nothing at all with the setting off.
  void Play(AUDIO audioType);
  // Stops the identifier's source whatever the setting; nothing for a value without a source.
  void Stop(AUDIO audioType);
  // Plays (restarts) the music when the music setting is on.
  void PlayBackgroundSound();
  void StopBackgroundSound();

 private:
  void Awake() override;
  // The source Play and Stop use for the identifier, or nullptr when it has none.
  engine::audio::AudioSource* SourceOf(AUDIO audioType) const;
};

// Plays the sound through the live manager, if there is one.
void PlaySound(AUDIO audioType);
// PlaySound(BUTTON_CLICK): the first thing most buttons do.
void PlayButtonClick();

// Creates the root object "AudioManager" with its manager and one child per source, named after the source,
// with the clip of that name from resources/Sounds. The music loops; the volumes balance the effects.
engine::Object& BuildAudioManager();

}  // namespace ludo
