// SPDX-License-Identifier: MIT
#include "core/ui/Layout.h"

#include <utility>

#include "core/ui/Widgets.h"
#include "engine/scene/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace ludo::ui {

using engine::Ref;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// The group sizes its children from what they ask for and gives spare room to none: they keep their size
// and the alignment places them.
template <class Group>
Group& AddGroup(RectTransform& rect, float spacing, engine::ui::RectOffset padding,
                engine::ui::TextAnchor alignment) {
  auto& group = rect.Owner().AddComponent<Group>();
  group.spacing = spacing;
  group.padding = padding;
  group.childAlignment = alignment;
  // The group sets the children's sizes, so a size wanted for a child goes into its LayoutElement,
  // as Child does; one written to its rectangle would be overwritten.
  group.childControlWidth = true;
  group.childControlHeight = true;
  group.childForceExpandWidth = false;
  group.childForceExpandHeight = false;
  return group;
}

}  // namespace

// Makes the object for texts, images, boxes and what is built on them, always with a
// LayoutElement, which AddText and the dialog frame's close button later look up.
RectTransform& Layout::Child(std::string name, Vector2 size) const {
  RectTransform& child = engine::ui::CreateUiObject(std::move(name), *rect_);
  auto& element = child.Owner().AddComponent<engine::ui::LayoutElement>();
  // A size of 0 or more is both minimum and preferred, so the group neither squeezes the child nor
  // falls back on its content. {200, -1} asks for a width of 200 and leaves the height open; {-1,
  // 40} asks for a share of the spare width and a height of 40.
  if (size.x >= 0) {
    element.minWidth = element.preferredWidth = size.x;
  } else {
    element.flexibleWidth = 1;
  }
  // A negative height sets nothing, not even a flexible share: the height then comes from the
  // child's own content.
  if (size.y >= 0) {
    element.minHeight = element.preferredHeight = size.y;
  }
  return child;
}

Ref<engine::ui::Text> Layout::AddText(std::string name, const TextStyle& style, std::string_view text) {
  RectTransform& rect = Child(std::move(name), {-1, -1});
  // Child set no height, so the style's line height is put in as a minimum: an empty text still
  // holds its line, and a wrapped one can grow past it.
  rect.Owner().GetComponent<engine::ui::LayoutElement>()->minHeight = style.lineHeight;
  engine::ui::Text& label = ludo::AddText(rect, style);
  label.text = std::string(text);
  return Ref<engine::ui::Text>(&label);
}

Ref<engine::ui::Button> Layout::AddButton(std::string name, std::string_view caption, Vector2 size) {
  // The button goes on the image's own object, so the whole face takes the click.
  engine::ui::Image& image = *AddImage(std::move(name), kTheme.buttonSprite, size).Get();
  image.color = kTheme.buttonFace;
  auto& button = image.Owner().AddComponent<engine::ui::Button>();
  // Made directly and not through Child, since the button's object has no layout group; Stretch
  // makes the caption cover it.
  engine::ui::Text& label =
      ludo::AddText(engine::ui::CreateUiObject("Caption", image.Transform()), kTheme.caption);
  Stretch(label.Transform());
  label.text = std::string(caption);
  return Ref<engine::ui::Button>(&button);
}

Ref<engine::ui::Image> Layout::AddImage(std::string name, std::string_view sprite, Vector2 size) {
  auto& image = Child(std::move(name), size).Owner().AddComponent<engine::ui::Image>();
  // With no sprite name, no sprite is looked up and the image stays a plain colour, which
  // AddProgressBar relies on for its track.
  if (!sprite.empty()) {
    image.sprite = NamedSprite(sprite);
    image.type = engine::ui::Image::Type::Sliced;
  }
  return Ref<engine::ui::Image>(&image);
}

Ref<engine::ui::Toggle> Layout::AddToggle(std::string name, std::string_view caption, engine::Color tint,
                                          engine::ui::ToggleGroup* group, Vector2 size) {
  engine::ui::Image& box = *AddImage(std::move(name), kTheme.buttonSprite, size).Get();
  // Each colour channel is scaled on its own: a red of 0.8 with a toggleOff red of 0.5 gives 0.4.
  // Alpha is kept, so an off toggle is no more transparent than an on one.
  box.color = {tint.r * kTheme.toggleOff.r, tint.g * kTheme.toggleOff.g, tint.b * kTheme.toggleOff.b, tint.a};
  // On, the box shows in its full colour inside a dark edge, over the darker face it has while off.
  auto& mark = Stretch(engine::ui::CreateUiObject("Checkmark", box.Transform()))
                   .Owner()
                   .AddComponent<engine::ui::Image>();
  mark.sprite = NamedSprite(kTheme.selectedSprite);
  mark.type = engine::ui::Image::Type::Sliced;
  mark.color = tint;
  // The mark covers the whole box and must let presses through to it.
  mark.raycastTarget = false;
  engine::ui::Text& label =
      ludo::AddText(Stretch(engine::ui::CreateUiObject("Caption", box.Transform())), kTheme.caption);
  label.text = std::string(caption);
  auto& toggle = box.Owner().AddComponent<engine::ui::Toggle>();
  // The mark is handed over before the state is set, so the toggle has it when it is turned off.
  // The toggle joins the group only once it is off, so it never enters as a second one that is on.
  toggle.SetMark(&mark);
  toggle.SetIsOn(false, engine::ui::Notify::No);
  toggle.SetGroup(group);
  return Ref<engine::ui::Toggle>(&toggle);
}

Ref<engine::ui::Image> Layout::AddProgressBar(std::string name, std::string fillName, Vector2 size) {
  engine::ui::Image& track = *AddImage(std::move(name), "", size).Get();
  track.color = kTheme.progressTrack;
  auto& fill = Stretch(engine::ui::CreateUiObject(std::move(fillName), track.Transform()))
                   .Owner()
                   .AddComponent<engine::ui::Image>();
  fill.color = kTheme.progressFill;
  // Progress is drawn by cutting the image, not by resizing it: the fill stays stretched over the
  // track, and a fillAmount of 0.5 shows its left half.
  fill.type = engine::ui::Image::Type::Filled;
  fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill.fillAmount = 0;
  // The handle is the fill, which the caller updates; the track is its parent.
  return Ref<engine::ui::Image>(&fill);
}

RectTransform& Layout::AddBox(std::string name, Vector2 size) {
  return Child(std::move(name), size);
}

engine::ui::ToggleGroup& Layout::AddToggleGroup() {
  // The group belongs to this builder's object, but toggles join it only when its address is
  // passed to AddToggle.
  return rect_->Owner().AddComponent<engine::ui::ToggleGroup>();
}

// Made without Child, so there is no LayoutElement: a nested row takes its size from its own group
// and children. AddColumn and AddGrid do the same.
Row Layout::AddRow(std::string name, float spacing) {
  return Row::On(engine::ui::CreateUiObject(std::move(name), *rect_), spacing);
}

Column Layout::AddColumn(std::string name, float spacing) {
  return Column::On(engine::ui::CreateUiObject(std::move(name), *rect_), spacing);
}

Grid Layout::AddGrid(std::string name, Vector2 cell, int columns, Vector2 spacing) {
  return Grid::On(engine::ui::CreateUiObject(std::move(name), *rect_), cell, columns, spacing);
}

// Each call adds a layout group to `rect`, so use it once per object and copy the returned builder
// to add more children elsewhere.
Column Column::On(RectTransform& rect, float spacing, engine::ui::RectOffset padding,
                  engine::ui::TextAnchor alignment) {
  AddGroup<engine::ui::VerticalLayoutGroup>(rect, spacing, padding, alignment);
  return Column(rect);
}

Column& Column::FitHeight() {
  // Only the height is fitted; the width stays as the caller set it, as the dialog panel needs.
  Rect().Owner().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  return *this;
}

Row Row::On(RectTransform& rect, float spacing, engine::ui::RectOffset padding,
            engine::ui::TextAnchor alignment) {
  AddGroup<engine::ui::HorizontalLayoutGroup>(rect, spacing, padding, alignment);
  return Row(rect);
}

// Does not use AddGroup, because the cell size is fixed here and not asked of the children. With 3
// columns, 7 children make rows of 3, 3 and 1.
Grid Grid::On(RectTransform& rect, Vector2 cell, int columns, Vector2 spacing) {
  auto& grid = rect.Owner().AddComponent<engine::ui::GridLayoutGroup>();
  grid.cellSize = cell;
  grid.spacing = spacing;
  grid.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = columns;
  grid.childAlignment = engine::ui::TextAnchor::UpperCenter;
  return Grid(rect);
}

}  // namespace ludo::ui
