// SPDX-License-Identifier: MIT
// The landing splash of a cell: each time its object is shown it starts opaque at scale 1, shrinks to 0
// with a bounce and fades out over 1.5 s, then hides itself. Its object carries an Image.
#pragma once

#include "engine/scene/Component.h"

namespace ludo::board {

class SplahsDot final : public engine::Component {
 public:
  static constexpr double kSeconds = 1.5;

 protected:
  void OnEnable() override;
};

}  // namespace ludo::board
