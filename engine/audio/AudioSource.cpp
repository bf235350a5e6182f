// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"

namespace engine::audio {

// Checks a source's own state and forwards its calls to whichever backend is current at that
// moment, with the source's key as the voice. Volume and loop reach the backend only through Play.
void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  if (!clip_) {
    LogWarning("audio: source on \"" + Owner().Name() + "\" has no clip to play");
    return;
  }
  if (!IsActiveAndEnabled()) {
    LogWarning("audio: source on \"" + Owner().Name() + "\" is not active; " + clip_->name + " not played");
    return;
  }
  Audio::Backend().Play(Voice(), *clip_, volume_, loop_);
}

void AudioSource::Stop() {
  Audio::Backend().Stop(Voice());
}

bool AudioSource::IsPlaying() const {
  return Audio::Backend().IsPlaying(Voice());
}

void AudioSource::OnEnable() {
  if (playOnAwake_) {
    Play();
  }
}

void AudioSource::OnDisable() {
  // Without this check SilentAudio would record a Stop for a clip that had already ended.
  if (IsPlaying()) {
    Stop();
  }
}

}  // namespace engine::audio
