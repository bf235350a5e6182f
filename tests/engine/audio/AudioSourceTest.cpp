// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/scene/Object.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine::audio {

void PrintTo(const SilentAudio::Entry& entry, std::ostream* out) {
  *out << (entry.action == SilentAudio::Action::Play ? "Play " : "Stop ") << entry.clip << " at frame "
       << entry.frame << ", " << entry.time << " s";
}

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Action = SilentAudio::Action;

MATCHER_P4(IsEntry, action, clip, frame, time, "") {
  return arg.action == action && arg.clip == clip && arg.frame == frame && std::abs(arg.time - time) < 1e-9;
}

// A half-second clip on a source of its own; the silent backend never opens the file.
class AudioSourceTest : public ::testing::Test {
 protected:
  void TearDown() override { Audio::Reset(); }

  AudioSource& NewSource(std::string name, double length = 0.5) {
    Object& object = Object::Create(name);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(AudioClip{std::move(name), "/nowhere/clip.wav", length});
    return source;
  }

  SilentAudio& audio_ = Audio::Install(std::make_unique<SilentAudio>());
  engine::testing::Harness harness_;
};

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLength) {
  AudioSource& source = NewSource("Tick");
  harness_.Frames(3);
  source.Play();
  EXPECT_THAT(audio_.Record(), ElementsAre(IsEntry(Action::Play, "Tick", 3u, 3.0 / 60)));
  harness_.Frames(29);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_THAT(audio_.Playing(), ElementsAre("Tick"));
  harness_.Frames(1);
  EXPECT_FALSE(source.IsPlaying()) << "30 frames make the half second";
  EXPECT_THAT(audio_.Playing(), IsEmpty());
  EXPECT_EQ(audio_.Record().size(), 1u) << "ending by itself is no Stop";
}

TEST_F(AudioSourceTest, SoundKeepsRealTimeWhenGameTimeStops) {
  AudioSource& source = NewSource("Tick");
  harness_.App().Clock().SetTimeScale(0);
  source.Play();
  harness_.Seconds(0.6);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource& source = NewSource("Dice");
  harness_.Frames(1);
  source.Play();
  harness_.Seconds(0.3);
  source.Play();
  EXPECT_THAT(audio_.Playing(), ElementsAre("Dice")) << "one sound, not two";
  harness_.Seconds(0.4);
  EXPECT_TRUE(source.IsPlaying()) << "the first play would have ended by now";
  harness_.Seconds(0.1);
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_EQ(audio_.Record().size(), 2u);
  EXPECT_EQ(audio_.Record()[1].frame, 19u);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  AudioSource& source = NewSource("Music");
  source.SetLoop(true);
  source.Play();
  harness_.Seconds(30);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THAT(audio_.Record(), ElementsAre(IsEntry(Action::Play, "Music", 0u, 0.0),
                                           IsEntry(Action::Stop, "Music", 1800u, 30.0)));
  source.Stop();
  EXPECT_EQ(audio_.Record().size(), 2u) << "stopping a silent source records nothing";
}

TEST_F(AudioSourceTest, LeavingTheActiveHierarchyStopsIt) {
  AudioSource& deactivated = NewSource("A");
  AudioSource& disabled = NewSource("B");
  AudioSource& destroyed = NewSource("C");
  for (AudioSource* source : {&deactivated, &disabled, &destroyed}) {
    source->SetLoop(true);
    source->Play();
  }
  deactivated.Owner().SetActive(false);
  disabled.SetEnabled(false);
  destroyed.Owner().Destroy();
  harness_.Frames(1);
  EXPECT_THAT(audio_.Playing(), IsEmpty());
  EXPECT_EQ(audio_.Record().size(), 6u) << "three plays, three stops";

  deactivated.Owner().SetActive(true);
  EXPECT_FALSE(deactivated.IsPlaying()) << "play on awake is off by default";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItBecomesActive) {
  Object& object = Object::Create("Jingle");
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(AudioClip{"Jingle", "/nowhere/jingle.wav", 0.5});
  source.SetPlayOnAwake(true);
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(audio_.Record().size(), 3u) << "play, stop, play";
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
  Object& object = Object::Create("Empty");
  AudioSource& empty = object.AddComponent<AudioSource>();
  AudioSource& inactive = NewSource("Hidden");
  inactive.Owner().SetActive(false);
  testing::LogCapture log;
  empty.Play();
  inactive.Play();
  EXPECT_THAT(audio_.Record(), IsEmpty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Empty\" has no clip"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Hidden\" is not active"));
}

}  // namespace
}  // namespace engine::audio
