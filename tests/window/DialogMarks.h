// SPDX-License-Identifier: MIT
// The marks of a dialog's widgets (Marks.h), as screenshot_check --dialog and --content read them: "caption"
// for each button and each toggle with a caption, "toggle GROUP on|off" for each toggle (GROUP: the row it
// is in), "frame" for the panel and each input field's box, "caret" for the caret of the field being
// typed in. What lies out of view (off the screen, or scrolled out of a list's mask) is not marked.
#pragma once

#include <fstream>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/ItemPrivateGameBet.h"
#include "tests/window/Marks.h"

namespace ludo::window {

inline bool HasCaption(const engine::Object& widget) {
  const engine::Object* caption = widget.Find("Caption");
  const auto* text = caption != nullptr ? caption->GetComponent<engine::ui::Text>() : nullptr;
  return text != nullptr && !text->text.empty();
}

// How the caption of a button or toggle the player cannot use (drawn dimmed) is marked: as a caption to be
// read in contrast with its face, or only as "ink NAME", something shown.
enum class DimmedCaptions { Caption, Ink };

// The widgets of `object` and of everything active below it.
inline void MarkWidgets(std::ofstream& out, const engine::Object& object,
                        DimmedCaptions dimmed = DimmedCaptions::Caption) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  if (!Visible(object).Contains(OnScreen(object).Center())) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      MarkWidgets(out, object.Child(i), dimmed);
    }
    return;
  }
  const auto* toggle = object.GetComponent<engine::ui::Toggle>();
  // A private stake row is a toggle with dark text on a light ground: it is marked as a row
  // (DialogWindow.cpp).
  if (toggle != nullptr && object.GetComponent<ItemPrivateGameBet>() == nullptr) {
    Mark(out, "toggle " + object.Parent()->Name() + (toggle->IsOn() ? " on" : " off"), object);
  }
  const engine::ui::Selectable* selectable = toggle;
  if (selectable == nullptr) {
    selectable = object.GetComponent<engine::ui::Button>();
  }
  if (selectable != nullptr && HasCaption(object)) {
    if (dimmed == DimmedCaptions::Ink && !selectable->IsInteractable()) {
      Mark(out, "ink " + object.Name(), *object.Find("Caption"));
    } else {
      Mark(out, "caption", object);
    }
  }
  if (const auto* field = object.GetComponent<engine::ui::InputField>()) {
    Mark(out, "frame", object);
    if (const engine::ui::Graphic* caret = field->Caret();
        field->IsFocused() && caret != nullptr && caret->Enabled()) {
      Mark(out, "caret", caret->Owner());
    }
  }
  if (object.Name() == "MainPanel") {
    Mark(out, "frame", object);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    MarkWidgets(out, object.Child(i), dimmed);
  }
}

}  // namespace ludo::window
