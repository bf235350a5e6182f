// SPDX-License-Identifier: MIT
#include "core/models/SelectableItem.h"

namespace ludo {

void SelectableItem::SetSelected(bool value) {
  if (value == _selected) {
    return;
  }
  // Stored before the call, so a listener that reads `Selected()` sees the new value.
  _selected = value;
  if (selectedChanged) {
    selectedChanged(value);
  }
}

}  // namespace ludo
