// SPDX-License-Identifier: MIT
// Rows the money dialogs share: a figure with its label, read left to right.
#pragma once

#include <string>
#include <string_view>

#include "core/ui/Layout.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace ludo {

// A row `rowName` in `into`: the label "TxtLabel" and the figure `valueName` (empty), in the body style.
engine::Ref<engine::ui::Text> AddFigureRow(ui::Layout& into, std::string rowName, std::string_view label,
                                           std::string valueName);

// A column `columnName` in `row`: the label "TxtLabel" over the figure `valueName` (empty), both small.
engine::Ref<engine::ui::Text> AddFigureColumn(ui::Row& row, std::string columnName, std::string_view label,
                                              std::string valueName);

}  // namespace ludo
