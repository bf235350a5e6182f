// SPDX-License-Identifier: MIT
// The drawing backend without pixels: each Draw collects the draw list and builds from it the commands the
// window would draw (DrawCommands.h). The test harness draws through it after every frame, the bench
// measures it, and the desktop host uses it with --headless. Text is measured with the metrics installed
// (the simple headless ones unless a window installed its fonts), so tests lay text out the same on every
// machine.
#pragma once

#include <vector>

#include "engine/render/DrawCommands.h"
#include "engine/ui/DrawList.h"

namespace engine::render {

class Headless {
 public:
  void Draw() {
    ui::CollectDrawList(items_);
    commands_.Build(items_);
  }

  // What the last Draw saw and made.
  const std::vector<ui::DrawItem>& Items() const { return items_; }
  const DrawCommands& Commands() const { return commands_; }

 private:
  std::vector<ui::DrawItem> items_;
  DrawCommands commands_;
};

}  // namespace engine::render
