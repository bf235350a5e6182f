// SPDX-License-Identifier: MIT
// A component that plays one clip through the current backend. Defaults: no clip, volume 1, no loop, not
// played when it becomes active. Settings take effect at the next Play. The source stops when it stops
// being active and enabled (its object deactivated, the source disabled or destroyed).
#pragma once

#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine::audio {

class AudioSource final : public Component {
 public:
  const std::optional<AudioClip>& Clip() const { return clip_; }
  void SetClip(std::optional<AudioClip> clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Plays each time the source becomes active and enabled; to have it play the first time, set it while the
  // object is inactive (the source's first activation happens inside AddComponent otherwise).
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Starts the clip from its beginning, restarting it when it plays. Without a clip, or while the source is
  // not active and enabled, it logs a warning and nothing sounds.
  void Play();
  void Stop();
  bool IsPlaying() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  AudioBackend::Voice Voice() const { return Key().Packed(); }

  std::optional<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
};

}  // namespace engine::audio
