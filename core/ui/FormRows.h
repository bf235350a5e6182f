// SPDX-License-Identifier: MIT
// The rows of a form, added to a column like any child (Layout.h): each is an object `name` of the theme's
// row size laid out as a row, an optional label "TxtLabel" first.
//
//   AddInputRow     the field `fieldName`: a "UI/panel" box with the typed text in "Text", the hint in
//                   "Placeholder" and the caret in "Caret"; content type and character limit as given
//   AddToggleRow    the toggle "Toggle" (Layout::AddToggle), off
//   AddDropdownRow  the dropdown "Dropdown" with the options, the chosen one shown in its "Label"
//   AddTabs         a row of tab toggles in one group and, after it, one page (a Column) per tab; the page
//                   of the tab that is on shows, the others hide (TabGroup)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/DialogController.h"
#include "core/ui/Layout.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace ludo::ui {

struct InputRowSpec {
  std::string name;
  std::string fieldName;
  std::string_view label = {};  // none: the field fills the row
  std::string_view placeholder = {};
  engine::ui::InputField::ContentType contentType = engine::ui::InputField::ContentType::Standard;
  int characterLimit = 0;                       // 0: no limit
  engine::Color tint = engine::Color::White();  // the row's frame
};

struct InputRow {
  engine::Ref<engine::Object> row;
  engine::Ref<engine::ui::InputField> field;
};

InputRow AddInputRow(Layout& into, const InputRowSpec& input);
engine::Ref<engine::ui::Toggle> AddToggleRow(Layout& into, std::string name, std::string_view label);
engine::Ref<engine::ui::Dropdown> AddDropdownRow(Layout& into, std::string name, std::string_view label,
                                                 const std::vector<std::string>& options);

// Shows the page of the tab that is on. Listens while enabled.
class TabGroup final : public DialogController<TabGroup> {
 public:
  struct Tab {
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::Object> page;
  };
  std::vector<Tab> tabs;

  // Turns tab `index` on (the others off, through their group) and shows its page.
  void Select(std::size_t index);

 private:
  void OnEnable() override;
  void ShowPages();
};

struct Tabs {
  std::vector<engine::Ref<engine::ui::Toggle>> toggles;
  std::vector<Column> pages;
};

// Tabs "name" with a toggle "Tab<caption>" and a page "Page<caption>" per caption; the first is on.
Tabs AddTabs(Layout& into, const std::string& name, const std::vector<std::string_view>& captions);

}  // namespace ludo::ui
