// SPDX-License-Identifier: MIT
// How account/ hands the lobby a way to open one of its dialogs: InitDialog() while the dialog lives.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"

namespace ludo {

template <class Dialog>
std::function<void()> OpenerOf(Dialog& dialog) {
  return [alive = engine::Ref<Dialog>(&dialog)] {
    if (Dialog* live = alive.Get()) {
      live->InitDialog();
    }
  };
}

}  // namespace ludo
