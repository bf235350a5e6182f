// SPDX-License-Identifier: MIT
#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"

namespace engine::audio {
namespace {

// CD rate, stereo, 1024-frame buffers: short enough that a click sounds with the tap. Clips of other
// formats are converted as they load.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

// ALSA writes each step of a failed device search to stderr (eight lines on a machine without a sound
// card); they belong in the detailed log, and the one warning below says what it means for the game.
void LogAlsaMessage(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  LogInfo(std::string("audio: ALSA ") + file + ":" + std::to_string(line) + " " + function + ": " + text);
}

}  // namespace

std::unique_ptr<AudioBackend> SdlMixerAudio::Open() {
  snd_lib_error_set_handler(LogAlsaMessage);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("audio: no sound system (") + SDL_GetError() + "); the game stays silent");
    return std::make_unique<SilentAudio>();
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    LogWarning(std::string("audio: the sound device does not open (") + Mix_GetError() +
               "); the game stays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudio>();
  }
  // Channels are added as voices need them.
  Mix_AllocateChannels(0);
  LogInfo("audio: sound device open");
  return std::unique_ptr<AudioBackend>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::FreeChunk::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

void SdlMixerAudio::Play(Voice voice, const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(clip);
  if (chunk == nullptr) {
    return;
  }
  const int channel = TakeChannel(voice);
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  // On a named channel this cuts off what it played, which is the restart a source wants.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    LogWarning("audio: " + clip.name + " does not play (" + Mix_GetError() + ")");
  }
}

void SdlMixerAudio::Stop(Voice voice) {
  if (const std::optional<int> channel = ChannelOf(voice)) {
    Mix_HaltChannel(*channel);
    channels_[static_cast<std::size_t>(*channel)].reset();
  }
}

bool SdlMixerAudio::IsPlaying(Voice voice) const {
  const std::optional<int> channel = ChannelOf(voice);
  return channel && Mix_Playing(*channel) != 0;
}

Mix_Chunk* SdlMixerAudio::Chunk(const AudioClip& clip) {
  auto [it, added] = chunks_.try_emplace(clip.path);
  if (added) {
    it->second.reset(Mix_LoadWAV(clip.path.c_str()));
    if (!it->second) {
      LogWarning("audio: " + clip.path.string() + " does not decode (" + Mix_GetError() + ")");
    }
  }
  return it->second.get();
}

std::optional<int> SdlMixerAudio::ChannelOf(Voice voice) const {
  for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
    if (channels_[channel] == voice) {
      return static_cast<int>(channel);
    }
  }
  return std::nullopt;
}

int SdlMixerAudio::TakeChannel(Voice voice) {
  if (const std::optional<int> channel = ChannelOf(voice)) {
    return *channel;
  }
  for (std::size_t channel = 0; channel < channels_.size(); ++channel) {
    if (Mix_Playing(static_cast<int>(channel)) == 0) {
      channels_[channel] = voice;
      return static_cast<int>(channel);
    }
  }
  channels_.push_back(voice);
  Mix_AllocateChannels(static_cast<int>(channels_.size()));
  return static_cast<int>(channels_.size()) - 1;
}

}  // namespace engine::audio
