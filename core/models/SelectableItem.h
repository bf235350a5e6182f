// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "core/models/FieldTypes.h"

namespace ludo {

// An entry of a pick list (a state, a country). Only the four texts travel as JSON; the selection is
// screen state.
struct SelectableItem {
  Text Id;
  Text Name;
  Text ShortName;
  Text FlagName;
  // Called with the new value after `SetSelected` changed it.
  std::function<void(bool)> selectedChanged;
  bool _selected = false;

  bool Selected() const { return _selected; }
  // Setting the current value again does nothing and calls no listener.
  void SetSelected(bool value);

  ENGINE_RECORD(Id, Name, ShortName, FlagName)
};

}  // namespace ludo
