// SPDX-License-Identifier: MIT
// Sound through SDL_mixer, for the desktop host only (tests never open a device). A voice plays on a mixer
// channel of its own while it sounds; a channel whose sound has ended is given to the next voice that needs
// one. Clips are decoded on their first Play and kept until the backend closes.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::audio {

class SdlMixerAudio final : public AudioBackend {
 public:
  // The default output device, or, when it cannot be opened, a SilentAudio after a logged warning.
  static std::unique_ptr<AudioBackend> Open();
  ~SdlMixerAudio() override;

  void Play(Voice voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };

  SdlMixerAudio() = default;
  // Null (logged once) for a clip that does not decode.
  Mix_Chunk* Chunk(const AudioClip& clip);
  std::optional<int> ChannelOf(Voice voice) const;
  int TakeChannel(Voice voice);

  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, FreeChunk>> chunks_;
  // The voice each channel is lent to, by channel number.
  std::vector<std::optional<Voice>> channels_;
};

}  // namespace engine::audio
