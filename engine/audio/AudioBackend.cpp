// SPDX-License-Identifier: MIT
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudio.h"
#include "engine/base/Verify.h"

namespace engine::audio {
namespace {

// Holds the process's one current backend in a function-local static, created as a SilentAudio on
// first use, so Backend has one to return from the first call.
std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  return backend;
}

}  // namespace

AudioBackend& Audio::Backend() {
  return *Slot();
}

void Audio::Reset() {
  Replace(std::make_unique<SilentAudio>());
}

void Audio::Replace(std::unique_ptr<AudioBackend> backend) {
  ENGINE_VERIFY(backend != nullptr);
  // Destroys the previous backend; references obtained from Backend before this must not be used
  // again.
  Slot() = std::move(backend);
}

}  // namespace engine::audio
