// SPDX-License-Identifier: MIT
// A dialog's frame in one call: the full-screen root `name` under `parent` (inactive, outside any layout
// group of the parent) with its backdrop,
// and then, as asked, a clear "BtnOff" over the whole screen, the panel "MainPanel" (the theme's width, as
// tall as its column needs) laid out as the body column, "TxtTitle" first in it and "BtnClose" in its top
// right corner. A frame without a panel lays the root itself out as the body, centred on the screen.
//
//   root `name`          Image (the backdrop), the dialog's component (Add)
//     BtnOff             Button, clear, stretched over the screen           (offButton)
//     MainPanel          Image "UI/panel", the body Column                   (panel)
//       TxtTitle         Text in the theme's title style                    (title)
//       ...              what the dialog adds to the body, in order
//       BtnClose         Button "X", outside the column                     (closeButton)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/ui/Layout.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo::ui {

struct DialogSpec {
  std::string name;
  engine::Color backdrop = kTheme.backdrop;
  bool panel = true;
  bool title = false;
  std::string_view titleText = {};
  bool closeButton = false;
  bool offButton = false;
  // Without a panel: how far below the screen's top the body starts, its lines the theme's spacing apart;
  // none centres the lines on the screen, close together.
  std::optional<float> bodyTop = std::nullopt;
};

struct DialogFrame {
  engine::ui::RectTransform& root;
  Column body;
  engine::Ref<engine::ui::RectTransform> panel;  // empty without a panel
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Button> close;
  engine::Ref<engine::ui::Button> off;

  // Adds the dialog's component to the root and gives it the panel (a DialogController's MainPanel).
  template <class Dialog, class... Args>
  Dialog& Add(Args&&... args) {
    auto& dialog = root.Owner().AddComponent<Dialog>(std::forward<Args>(args)...);
    dialog.MainPanel = panel;
    return dialog;
  }
};

DialogFrame BuildDialogFrame(engine::ui::RectTransform& parent, const DialogSpec& layout);

}  // namespace ludo::ui
