// SPDX-License-Identifier: MIT
// The backend without a device: it records what would have sounded and follows each clip's length on the
// app's real timeline (game time scale and pauses do not hold sound back), so that tests on the virtual
// clock see a clip end when it would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class SilentAudio final : public AudioBackend {
 public:
  enum class Action { Play, Stop };
  struct Entry {
    Action action;
    std::string clip;
    std::uint64_t frame;
    // App::Current().Clock().UnscaledTime() at the call.
    double time;
    bool operator==(const Entry&) const = default;
  };

  void Play(Voice voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;

  // Every Play, and every Stop of a voice that had played since its last Stop, in call order.
  const std::vector<Entry>& Record() const { return record_; }
  // The clips sounding now, one entry per voice, in the order they (re)started.
  std::vector<std::string> Playing() const;

 private:
  struct Sound {
    std::string clip;
    double end = 0;         // infinity when looping
    std::size_t order = 0;  // of its Play in the record
  };

  std::map<Voice, Sound> sounds_;
  std::vector<Entry> record_;
};

}  // namespace engine::audio
