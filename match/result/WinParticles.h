// SPDX-License-Identifier: MIT
// The winner's celebration: confetti in the board's colours falling over the dialog, over and over, until
// Stop. Its pieces are made once, hidden, under the component's own rectangle; Play shows them and starts
// their fall (a second Play restarts it), Stop ends their tweens and hides them, the object staying active.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ludo {

class WinParticles final : public engine::Component {
 public:
  static constexpr int kPieces = 14;
  // One fall from the top of the rectangle to its bottom.
  static constexpr double kFallSeconds = 2.4;

  // Shifts the pattern, so that two emitters side by side do not fall alike.
  int phase = 0;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

 private:
  void Awake() override;

  std::vector<engine::Ref<engine::ui::Image>> pieces_;
  bool playing_ = false;
};

// "name" under `parent`, stretched over it: an emitter of confetti, stopped.
WinParticles& BuildWinParticles(engine::ui::RectTransform& parent, std::string name);

}  // namespace ludo
