// SPDX-License-Identifier: MIT
// Builders over the engine's layout groups: a Column (VerticalLayoutGroup), a Row (HorizontalLayoutGroup) and
// a Grid (GridLayoutGroup). Each Add* call makes the next child in order and hands back a handle; the group
// places the children, so a builder states sizes from the theme and never a position.
//
//   ui::Column body = ui::Column::On(panel);         // or frame.body (DialogFrame.h)
//   dialog.TxtTitle = body.AddText("TxtTitle", ui::kTheme.title);
//   ui::Row buttons = body.AddRow("Buttons");
//   dialog.BtnConfirm = buttons.AddButton("BtnConfirm", "Yes");
//
// Sizes: texts fill the width of a column (the height of their style's line, more when they wrap) and take
// their own width in a row; buttons, images and toggles keep the size given (the theme's by default); a
// nested row or column is as large as its children need. Spacing and alignment (centred) come from the
// theme unless the call states its own. A child that is inactive takes no room.
//
// A builder holds only the group's transform; copies of it add to the same group.
#pragma once

#include <string>
#include <string_view>

#include "core/ui/Theme.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace ludo::ui {

class Row;
class Column;
class Grid;

class Layout {
 public:
  engine::ui::RectTransform& Rect() const { return *rect_; }

  // A text in `style`, filling the column's width.
  engine::Ref<engine::ui::Text> AddText(std::string name, const TextStyle& style, std::string_view text = {});
  // A "UI/button" button in the theme's button face with a centred caption in a child "Caption".
  engine::Ref<engine::ui::Button> AddButton(std::string name, std::string_view caption,
                                            engine::Vector2 size = kTheme.button);
  // A sliced image of `sprite` (none: a plain colour).
  engine::Ref<engine::ui::Image> AddImage(std::string name, std::string_view sprite, engine::Vector2 size);
  // A toggle: a "UI/button" box in `tint` darkened by the theme's toggleOff, a mark "Checkmark" over it
  // shown while on ("UI/selected" in `tint` itself, edged dark) and a caption "Caption" on top. Off, in
  // `group` when one is given.
  engine::Ref<engine::ui::Toggle> AddToggle(std::string name, std::string_view caption, engine::Color tint,
                                            engine::ui::ToggleGroup* group,
                                            engine::Vector2 size = kTheme.toggle);
  // A bar `name` in the theme's track colour with its fill `fillName` (filled from the left, empty): the
  // fill's fillAmount shows the progress.
  engine::Ref<engine::ui::Image> AddProgressBar(std::string name, std::string fillName,
                                                engine::Vector2 size = kTheme.progressBar);
  // An empty object of `size` for a widget of a screen's own.
  engine::ui::RectTransform& AddBox(std::string name, engine::Vector2 size);
  // A toggle group on the group's own object, for the toggles added to it.
  engine::ui::ToggleGroup& AddToggleGroup();

  Row AddRow(std::string name, float spacing = kTheme.rowSpacing);
  Column AddColumn(std::string name, float spacing = kTheme.spacing);
  // `cell`-sized cells, `columns` to a row.
  Grid AddGrid(std::string name, engine::Vector2 cell, int columns, engine::Vector2 spacing = {});

 protected:
  explicit Layout(engine::ui::RectTransform& rect) : rect_(&rect) {}
  // A new child in order, asking the group for `size` (a negative part: fill or fit on that axis).
  engine::ui::RectTransform& Child(std::string name, engine::Vector2 size) const;

 private:
  engine::ui::RectTransform* rect_;
};

class Column final : public Layout {
 public:
  // Lays `rect`'s children out top to bottom, `padding` inside, `spacing` apart, centred across.
  static Column On(engine::ui::RectTransform& rect, float spacing = kTheme.spacing,
                   engine::ui::RectOffset padding = {},
                   engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperCenter);
  // The rectangle grows or shrinks to the height its children need (a panel).
  Column& FitHeight();

 private:
  using Layout::Layout;
};

class Row final : public Layout {
 public:
  // Lays `rect`'s children out left to right, `spacing` apart, centred.
  static Row On(engine::ui::RectTransform& rect, float spacing = kTheme.rowSpacing,
                engine::ui::RectOffset padding = {},
                engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

 private:
  using Layout::Layout;
};

class Grid final : public Layout {
 public:
  static Grid On(engine::ui::RectTransform& rect, engine::Vector2 cell, int columns,
                 engine::Vector2 spacing = {});

 private:
  using Layout::Layout;
};

}  // namespace ludo::ui
