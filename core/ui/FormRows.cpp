// SPDX-License-Identifier: MIT
#include "core/ui/FormRows.h"

#include <utility>

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ludo::ui {

using engine::Ref;
using engine::ui::RectTransform;

namespace {

// Builds the labelled rows of a form and a tab bar with its pages. The input, toggle and dropdown
// rows all start from AddFormRow, which makes the tinted frame and the optional label, and then
// add their widget after it. The tabs keep no index of the chosen one: the toggles hold that
// state, and TabGroup::ShowPages copies it to the pages whenever a toggle changes, the group is
// enabled or Select is called.
constexpr float kRowPadding = 20;

// The row's frame, laid out as a row, with its label.
Row AddFormRow(Layout& into, std::string name, std::string_view label, engine::Color tint) {
  engine::ui::Image& frame = *into.AddImage(std::move(name), kTheme.panelSprite, kTheme.formRow).Get();
  frame.color = tint;
  Row row = Row::On(frame.Transform(), kTheme.spacing, {kRowPadding, kRowPadding, 0, 0});
  // Without a label no text object is made, so the widget added next is the row's first child.
  if (!label.empty()) {
    // A copy, so the left alignment stays with this label and the theme's style is untouched.
    TextStyle style = kTheme.body;
    style.alignment = engine::ui::TextAnchor::MiddleLeft;
    row.AddText("TxtLabel", style, label);
  }
  return row;
}

// Shared by the typed text, the placeholder and the dropdown's label, so all keep the same inset
// from their box.
engine::ui::Text& AddInsetText(RectTransform& parent, std::string name, const TextStyle& style) {
  return ludo::AddText(Stretch(engine::ui::CreateUiObject(std::move(name), parent), {kTheme.fieldInset, 0}),
                       style);
}

}  // namespace

InputRow AddInputRow(Layout& into, const InputRowSpec& input) {
  Row row = AddFormRow(into, input.name, input.label, input.tint);
  // Without a label the field takes the row's width; with one, what the label leaves.
  engine::ui::Image& box = *row.AddImage(input.fieldName, kTheme.panelSprite, {-1, kTheme.fieldHeight}).Get();
  auto& field = box.Owner().AddComponent<engine::ui::InputField>();
  field.contentType = input.contentType;
  field.characterLimit = input.characterLimit;
  engine::ui::Text& text = AddInsetText(box.Transform(), "Text", kTheme.field);
  TextStyle hint = kTheme.field;
  hint.color = kTheme.hint;
  engine::ui::Text& placeholder = AddInsetText(box.Transform(), "Placeholder", hint);
  placeholder.text = std::string(input.placeholder);
  // A hint longer than a narrow field ("Amount in Rs.") shrinks to stay whole.
  placeholder.resizeTextForBestFit = true;
  // Multiplied before dividing: a size of 30 gives 20, while a whole-number 2 / 3 taken first
  // would give 0.
  placeholder.resizeTextMinSize = kTheme.field.fontSize * 2 / 3;
  placeholder.resizeTextMaxSize = kTheme.field.fontSize;
  field.SetTextComponent(&text);
  field.SetPlaceholder(&placeholder);
  // Drawn over both texts; the field places it and shows it while it has the focus.
  RectTransform& caretRect = engine::ui::CreateUiObject("Caret", box.Transform());
  caretRect.sizeDelta = {kTheme.caretWidth, kTheme.field.fontSize};
  auto& caret = caretRect.Owner().AddComponent<engine::ui::Image>();
  caret.color = kTheme.field.color;
  // The caret must not catch presses meant for the field under it.
  caret.raycastTarget = false;
  field.SetCaret(&caret);
  // The first handle is the whole row, frame and label included, so a caller can hide all of it
  // and not just the field.
  return {Ref<engine::Object>(&row.Rect().Owner()), Ref<engine::ui::InputField>(&field)};
}

Ref<engine::ui::Toggle> AddToggleRow(Layout& into, std::string name, std::string_view label) {
  Row row = AddFormRow(into, std::move(name), label, engine::Color::White());
  // No caption, since the row's label names it, and no group, so it switches independently of
  // other rows. Width and height are both the field height, which makes it square.
  return row.AddToggle("Toggle", "", kTheme.choice, nullptr, {kTheme.fieldHeight, kTheme.fieldHeight});
}

Ref<engine::ui::Dropdown> AddDropdownRow(Layout& into, std::string name, std::string_view label,
                                         const std::vector<std::string>& options) {
  Row row = AddFormRow(into, std::move(name), label, engine::Color::White());
  engine::ui::Image& box = *row.AddImage("Dropdown", kTheme.panelSprite, {-1, kTheme.fieldHeight}).Get();
  auto& dropdown = box.Owner().AddComponent<engine::ui::Dropdown>();
  TextStyle style = kTheme.field;
  style.alignment = engine::ui::TextAnchor::MiddleLeft;
  dropdown.SetCaptionText(&AddInsetText(box.Transform(), "Label", style));
  dropdown.AddOptions(options);
  return Ref<engine::ui::Dropdown>(&dropdown);
}

// An index past the end changes no toggle. ShowPages runs in either case, because the tab may
// already be on or the group not listening, and then no change event would bring the pages up to
// date.
void TabGroup::Select(std::size_t index) {
  if (index < tabs.size()) {
    SetIsOn(tabs[index].toggle, true);
  }
  ShowPages();
}

// The base class drops its listeners on disable, so they are made anew on each enable. The closing
// ShowPages catches up with toggles that changed in between.
void TabGroup::OnEnable() {
  for (const Tab& tab : tabs) {
    // The new value is ignored: a switch changes two toggles, and each event simply reads them all
    // again.
    Listen(tab.toggle, [this](bool) { ShowPages(); });
  }
  ShowPages();
}

void TabGroup::ShowPages() {
  for (const Tab& tab : tabs) {
    SetActive(tab.page, IsOn(tab.toggle));
  }
}

Tabs AddTabs(Layout& into, const std::string& name, const std::vector<std::string_view>& captions) {
  Row bar = into.AddRow(name);
  // Off while it is filled: the group starts listening when it wakes with its tabs.
  bar.Rect().Owner().SetActive(false);
  engine::ui::ToggleGroup& group = bar.AddToggleGroup();
  auto& tabGroup = bar.Rect().Owner().AddComponent<TabGroup>();
  Tabs tabs;
  for (std::string_view caption : captions) {
    Ref<engine::ui::Toggle> toggle =
        bar.AddToggle("Tab" + std::string(caption), caption, kTheme.choice, &group);
    // Pages are added to `into`, not to the bar, so they follow the bar there in the order of the
    // captions.
    Column page = into.AddColumn("Page" + std::string(caption));
    tabGroup.tabs.push_back({toggle, Ref<engine::Object>(&page.Rect().Owner())});
    tabs.toggles.push_back(toggle);
    tabs.pages.push_back(page);
  }
  // AddToggle leaves each toggle off, so one must be turned on, silently, before the group wakes.
  // With no captions there is no front to touch.
  if (!tabs.toggles.empty()) {
    tabs.toggles.front().Get()->SetIsOn(true, engine::ui::Notify::No);
  }
  bar.Rect().Owner().SetActive(true);
  // Shows the first page and hides the others even if the bar sits under an inactive dialog, where
  // OnEnable may not have run yet.
  tabGroup.Select(0);
  return tabs;
}

}  // namespace ludo::ui
