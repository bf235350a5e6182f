// SPDX-License-Identifier: MIT
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/App.h"

namespace engine::audio {
namespace {

// Simulates playback by arithmetic: Play notes when the clip would end, and IsPlaying compares
// that with the clock, so nothing has to run in between. A voice's sound stays in sounds_ past its
// end, until Stop removes it or another Play replaces it.
double Now() {
  return App::Current().Clock().UnscaledTime();
}

}  // namespace

void SilentAudio::Play(Voice voice, const AudioClip& clip, float /*volume*/, bool loop) {
  const double now = Now();
  // Read before the push below, the record's size is the index this Play's entry will get, so a
  // restarted voice moves behind the others.
  sounds_[voice] = {clip.name, loop ? std::numeric_limits<double>::infinity() : now + clip.length,
                    record_.size()};
  record_.push_back({Action::Play, clip.name, App::Current().Clock().FrameCount(), now});
}

void SilentAudio::Stop(Voice voice) {
  // A clip that has run out is still here, so its first Stop is recorded; a second finds nothing.
  if (auto sound = sounds_.extract(voice)) {
    record_.push_back(
        {Action::Stop, std::move(sound.mapped().clip), App::Current().Clock().FrameCount(), Now()});
  }
}

bool SilentAudio::IsPlaying(Voice voice) const {
  const auto found = sounds_.find(voice);
  return found != sounds_.end() && !App::Current().Clock().Reached(found->second.end, TimeSource::Real);
}

std::vector<std::string> SilentAudio::Playing() const {
  std::vector<const Sound*> playing;
  for (const auto& [voice, sound] : sounds_) {
    if (IsPlaying(voice)) {
      playing.push_back(&sound);
    }
  }
  // The map is ordered by voice id, not by start.
  std::sort(playing.begin(), playing.end(),
            [](const Sound* a, const Sound* b) { return a->order < b->order; });
  std::vector<std::string> clips;
  for (const Sound* sound : playing) {
    clips.push_back(sound->clip);
  }
  return clips;
}

}  // namespace engine::audio
