// SPDX-License-Identifier: MIT
#include "account/MoneyRows.h"

namespace ludo {

// Lays out a caption with an empty text for a figure, side by side or stacked, and returns only
// the figure's text, so that the caller can fill it later while the caption stays as it was built.
engine::Ref<engine::ui::Text> AddFigureRow(ui::Layout& into, std::string rowName, std::string_view label,
                                           std::string valueName) {
  ui::Row row = into.AddRow(std::move(rowName));
  row.AddText("TxtLabel", ui::kTheme.body, label);
  return row.AddText(std::move(valueName), ui::kTheme.body);
}

engine::Ref<engine::ui::Text> AddFigureColumn(ui::Row& row, std::string columnName, std::string_view label,
                                              std::string valueName) {
  ui::Column column = row.AddColumn(std::move(columnName), 0);
  column.AddText("TxtLabel", ui::kTheme.small, label);
  return column.AddText(std::move(valueName), ui::kTheme.small);
}

}  // namespace ludo
