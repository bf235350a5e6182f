// SPDX-License-Identifier: MIT
// Where the sources' sound goes. The process has one current backend: SilentAudio until the desktop host
// installs SdlMixerAudio; tests install a SilentAudio of their own and read what it recorded.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioBackend {
 public:
  // One voice per source (its id): a voice sounds one clip at a time.
  using Voice = std::uint64_t;

  virtual ~AudioBackend() = default;

  // Starts the clip on the voice from its beginning, cutting off what the voice played. `volume` is 0..1.
  virtual void Play(Voice voice, const AudioClip& clip, float volume, bool loop) = 0;
  // Ends what the voice plays.
  virtual void Stop(Voice voice) = 0;
  // From Play until the clip has played to its end (never, when looping) or the voice is stopped.
  virtual bool IsPlaying(Voice voice) const = 0;
};

// The current backend. Main thread only.
class Audio {
 public:
  static AudioBackend& Backend();
  // Makes `backend` the current one and returns it; voices of the previous one fall silent.
  template <std::derived_from<AudioBackend> B>
  static B& Install(std::unique_ptr<B> backend) {
    B& installed = *backend;
    Replace(std::move(backend));
    return installed;
  }
  // A fresh SilentAudio becomes current (tests' teardown; the host's shutdown closes the device so).
  static void Reset();

 private:
  static void Replace(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine::audio
