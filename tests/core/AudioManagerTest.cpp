// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/Enums.h"
#include "core/PreferenceManager.h"
#include "engine/audio/SilentAudio.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"

namespace ludo {
namespace {

namespace fs = std::filesystem;
using engine::audio::AudioSource;
using engine::audio::SilentAudio;
using engine::storage::Storage;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The preference setters are given plain integers, so the enum values are converted once here.
constexpr int kOn = static_cast<int>(EnableStatus::ENABLE);
constexpr int kOff = static_cast<int>(EnableStatus::DISABLE);

// The manager built from the repository's sounds, both settings on, on the silent backend.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The order matters: storage has to be open before the default settings are written, and the
  // settings have to exist before a manager that reads them is used. The folder carries the test's
  // name, so tests do not share settings.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, which would otherwise count as stored
    // settings.
    fs::remove_all(root_);
    Storage::Open(engine::storage::DataFolders::Under(root_));
    PreferenceManager::InitDefaultSetting();
    BuildAudioManager();
    // The manager registers itself as the instance during the first frame, not while it is being
    // built.
    harness_.Frames(1);
    // Fatal in SetUp, so the test body is skipped instead of dereferencing an empty instance
    // through Manager().
    ASSERT_TRUE(AudioManager::instance);
  }

  void TearDown() override {
    // The backend belongs to Audio, so audio_ must not be used after this.
    engine::audio::Audio::Reset();
    Storage::Close();
    fs::remove_all(root_);
  }

  static AudioManager& Manager() { return *AudioManager::instance.Get(); }

  fs::path root_;
  // Declared before harness_ because members are built in this order: the silent backend is in
  // place before the engine starts and before SetUp builds the manager. Audio owns it; this is
  // only a reference for reading what plays.
  SilentAudio& audio_ = engine::audio::Audio::Install(std::make_unique<SilentAudio>());
  engine::testing::Harness harness_;
};

TEST_F(AudioManagerTest, EachIdentifierPlaysItsOwnClip) {
  // Music has its own call, PlayBackgroundSound, so its identifier is silent here, as is
  // EXTRA_ROLL. The value 42 checks that a number outside the list is ignored.
  const struct {
    AUDIO audio;
    std::string_view clip;  // empty: nothing sounds
  } cases[] = {
      {AUDIO::COLLECT_REWARD, "CollectReward"},
      {AUDIO::BUTTON_CLICK, "ButtonClick"},
      {AUDIO::DIALOG_OPEN, "DialogOpen"},
      {AUDIO::DICE_ROLL, "DiceRoll"},
      {AUDIO::MOVE_PAWN, "MovePawn"},
      {AUDIO::OPEN_PAWN, "OpenPawn"},
      {AUDIO::BITE_PAWN, "BitePawn"},
      {AUDIO::SAFE_PLACE, "SafePlace"},
      {AUDIO::PAWN_AT_WIN_BOX, "PawnAtWinBox"},
      {AUDIO::WIN_PLAYER, "WinPlayer"},
      {AUDIO::WARNING, "Warning"},
      {AUDIO::TURN, "Turn"},
      {AUDIO::CLOCK_TICK, "ClockTick"},
      {AUDIO::GAME_START_BEEP, "GameStartBeep"},
      {AUDIO::LETS_PLAY, "LetsPlay"},
      {AUDIO::SEARCHING_PLAYER, "SearchingPlayer"},
      {AUDIO::COLLECT_BET, "CollectBet"},
      {AUDIO::BEEP, "Beep"},
      {AUDIO::BACKGROUND_MUSIC, ""},
      {AUDIO::EXTRA_ROLL, ""},
      {static_cast<AUDIO>(42), ""},
  };
  for (const auto& c : cases) {
    Manager().Play(c.audio);
    if (c.clip.empty()) {
      EXPECT_THAT(audio_.Playing(), IsEmpty()) << static_cast<int>(c.audio);
    } else {
      // Exactly one clip may sound, so an identifier wired to two sources or to a neighbour's
      // source fails.
      EXPECT_THAT(audio_.Playing(), ElementsAre(std::string(c.clip)));
      Manager().Stop(c.audio);
      EXPECT_THAT(audio_.Playing(), IsEmpty()) << c.clip;
    }
    // Reached for silent identifiers and a second time for those stopped above, so Stop has to put
    // up with a sound that is not playing.
    Manager().Stop(c.audio);
  }
}

TEST_F(AudioManagerTest, SourcesHoldOurShortEffectsAndALongMusicLoop) {
  engine::Object* object = harness_.Find("AudioManager");
  ASSERT_NE(object, nullptr);
  // The 18 clips of the table in the test above plus BackgroundMusic.
  ASSERT_EQ(object->ChildCount(), 19u);
  for (std::size_t i = 0; i < object->ChildCount(); ++i) {
    const engine::Object& child = object->Child(i);
    const AudioSource* source = child.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << child.Name();
    ASSERT_TRUE(source->Clip()) << child.Name() << " has its sound file";
    // Object and clip share one name, so the names the backend reports can be used to tell the
    // sources apart.
    EXPECT_EQ(source->Clip()->name, child.Name());
    if (child.Name() == "BackgroundMusic") {
      EXPECT_TRUE(source->Loop());
      EXPECT_GE(source->Clip()->length, 8.0);
      EXPECT_LE(source->Clip()->length, 15.0);
    } else {
      EXPECT_FALSE(source->Loop()) << child.Name();
      EXPECT_GT(source->Clip()->length, 0.0) << child.Name();
      EXPECT_LE(source->Clip()->length, 0.6) << child.Name();
    }
  }
  // The manager's field must point at the very component on the child object, not at another
  // source with the same clip.
  EXPECT_EQ(Manager().BackgroundMusic.Get(), object->Find("BackgroundMusic")->GetComponent<AudioSource>());
}

TEST_F(AudioManagerTest, SoundSettingSilencesPlayButNotStop) {
  // Started while sound is on, so there is something left to stop once it is off.
  Manager().Play(AUDIO::SEARCHING_PLAYER);
  PreferenceManager::SetAudioStatus(kOff);
  Manager().Play(AUDIO::BUTTON_CLICK);
  // Turning the setting off blocks new sounds but does not cut the one already playing.
  EXPECT_THAT(audio_.Playing(), ElementsAre("SearchingPlayer"));
  Manager().Stop(AUDIO::SEARCHING_PLAYER);
  EXPECT_THAT(audio_.Playing(), IsEmpty());

  PreferenceManager::SetAudioStatus(kOn);
  Manager().Play(AUDIO::BUTTON_CLICK);
  EXPECT_THAT(audio_.Playing(), ElementsAre("ButtonClick")) << "the setting is read on every call";
}

TEST_F(AudioManagerTest, QuickDiceRollsRestartOneSound) {
  Manager().Play(AUDIO::DICE_ROLL);
  harness_.Seconds(0.2);
  Manager().Play(AUDIO::DICE_ROLL);
  EXPECT_THAT(audio_.Playing(), ElementsAre("DiceRoll"));
  const double length = Manager().DiceRoll.Get()->Clip()->length;
  // Now length + 0.1 s after the first roll, which would be over, and length - 0.1 s after the
  // second. The 0.15 s below go 0.05 s past the second one's end.
  harness_.Seconds(length - 0.1);
  EXPECT_THAT(audio_.Playing(), ElementsAre("DiceRoll")) << "the first roll would have ended";
  harness_.Seconds(0.15);
  EXPECT_THAT(audio_.Playing(), IsEmpty());
}

TEST_F(AudioManagerTest, MusicFollowsItsOwnSetting) {
  PreferenceManager::SetBackgroundAudioStatus(kOff);
  Manager().PlayBackgroundSound();
  EXPECT_THAT(audio_.Playing(), IsEmpty());

  PreferenceManager::SetBackgroundAudioStatus(kOn);
  // The reverse of the case above: music on and effects off, to show that neither setting reaches
  // into the other.
  PreferenceManager::SetAudioStatus(kOff);
  Manager().PlayBackgroundSound();
  Manager().Play(AUDIO::BUTTON_CLICK);
  // At least four times the longest music clip allowed above (15 s), so only a loop can still be
  // sounding.
  harness_.Seconds(60);
  EXPECT_THAT(audio_.Playing(), ElementsAre("BackgroundMusic")) << "looping, without the effects";
  Manager().StopBackgroundSound();
  EXPECT_THAT(audio_.Playing(), IsEmpty());
}

TEST_F(AudioManagerTest, ALaterManagerDestroysItsOwnObject) {
  AudioManager* first = AudioManager::instance.Get();
  engine::Object& second = BuildAudioManager();
  // The reference turns false once the object is destroyed, while second itself must not be
  // touched after the next frame.
  const engine::Ref<engine::Object> secondRef(&second);
  harness_.Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AudioManager::instance.Get(), first);
  // The surplus object has to go with all its sources, leaving the first manager as the only root.
  EXPECT_EQ(harness_.App().RootCount(), 1u);
}

TEST_F(AudioManagerTest, MusicPlaysOnAcrossScreenLoads) {
  // The screens hold nothing but a canvas, so an AudioManager found after loading can only be the
  // one that survived.
  for (std::string_view screen : {Constant::SCENE_LOBBY, Constant::SCENE_GAME}) {
    harness_.App().RegisterScreen(std::string(screen),
                                  [](engine::App&) { engine::Object::Create("Canvas"); });
  }
  AudioManager* manager = AudioManager::instance.Get();
  manager->PlayBackgroundSound();
  harness_.LoadScreen(Constant::SCENE_LOBBY);
  harness_.LoadScreen(Constant::SCENE_GAME);
  EXPECT_EQ(AudioManager::instance.Get(), manager);
  EXPECT_THAT(audio_.Playing(), ElementsAre("BackgroundMusic"));
  // The sources are child objects, so they must outlive the load together with the manager.
  EXPECT_NE(harness_.Find("AudioManager/DiceRoll"), nullptr);
}

}  // namespace
}  // namespace ludo
